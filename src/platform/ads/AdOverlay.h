#pragma once
// The full-screen ad as the window shows it: an opaque screen over the whole game with the
// advertiser's card, a countdown, a close button and, for a video, a progress bar. It is made of
// the engine's UI on a canvas above every other, kept across scene loads and built once; opening
// and closing switch it on and off.

#include <functional>
#include <string>

#include "platform/ads/AdSlot.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace ads {

class AdOverlay {
 public:
  static constexpr int kSortOrder = 1000;

  struct Handlers {
    std::function<void()> close;      // the close button
    std::function<void()> learnMore;  // the advertiser's button
  };

  void Open(AdFormat format, const std::string& unitId, float seconds, Handlers handlers);
  // Shows the whole seconds left and, for a video, the share played (0..1).
  void Update(float secondsLeft, float played);
  void Close();
  bool isOpen() const;
  // Whether the object is part of the overlay.
  bool Contains(const engine::SceneObject& object) const;

 private:
  void Build();
  void SetCountdown(int seconds);

  engine::Ref<engine::SceneObject> root_, progress_;
  engine::Ref<engine::ui::Text> headline_, tagline_, advertiser_, badge_, countdown_;
  engine::Ref<engine::ui::Image> cardImage_, progressFill_;
  AdFormat format_ = AdFormat::Interstitial;
  int shownSeconds_ = -1;
  Handlers handlers_;
};

}  // namespace ads
