#pragma once
// Keeps the top bar's title clear of the bar's buttons on every screen shape. The bar is laid out
// from its two ends (avatar on the left, coins and video on the right), so on a narrow screen the
// middle left for the title shrinks. The title sits in the middle of the bar when it fits there;
// otherwise in the middle of the room between the two ends, its letters smaller as far as
// `minFontSize`; below that the player's caption beside the avatar gives its room up. Runs when
// the screen's width in canvas units changes.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace content::menu {

class TopBarTitle : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> title;
  std::vector<engine::Ref<engine::SceneObject>> leftEnd;   // always shown, from the bar's left edge
  std::vector<engine::Ref<engine::SceneObject>> caption;   // beside them; hidden when room runs out
  std::vector<engine::Ref<engine::SceneObject>> rightEnd;  // from the bar's right edge
  float fontSize = 44.f;
  float minFontSize = 32.f;
  // The title's width in canvas units per unit of font size (DejaVu Sans Bold, "NITRO CIRCUIT").
  float widthPerFontSize = 7.6f;
  float margin = 16.f;  // kept free on each side of the title

  // Lays the title out for a bar this many canvas units wide.
  void Fit(float barWidth);

 protected:
  void OnFirstRun() override;
  void OnLateFrame() override;

 private:
  float lastWidth_ = -1.f;
};

}  // namespace content::menu
