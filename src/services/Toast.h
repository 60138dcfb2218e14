#pragma once
// A short message over everything on screen ("Not enough coins — win races or watch a video"),
// gone after a few seconds. One toast object lives for the whole run with its own canvas above
// every other; a new message replaces the one showing. Its time runs on the unscaled clock, so
// a message shown over the paused race still goes away.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"

namespace game {

class Toast : public engine::Component {
 public:
  // Canvas sort order: above the game's canvases, the ad overlays and the leaderboard screen.
  static constexpr int kSortOrder = 3000;

  // What ends a message early: leaving the menu panel it was shown on (most messages answer
  // something done on that panel), or nothing but its time (a notice about the whole game).
  enum class Lasts { UntilPanelLeft, ItsTime };

  // Shows `text` for `seconds`, making the toast object on first use. Logged too, so a headless
  // run shows what the player would have read.
  static void Show(const std::string& text, float seconds, Lasts lasts = Lasts::UntilPanelLeft);
  // The player left the panel the message was shown on: a message that lasts until then ends.
  static void PanelLeft();
  // The message on screen now, or "" when none is.
  static std::string Showing();

 protected:
  void OnFrame() override;

 private:
  static Toast* Get();
  void Build();
  engine::Ref<engine::SceneObject> box_;
  engine::Ref<engine::ui::Text> text_;
  float secondsLeft_ = 0.f;
  Lasts lasts_ = Lasts::UntilPanelLeft;
  static inline engine::Ref<Toast> instance_;
};

}  // namespace game
