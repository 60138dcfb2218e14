#pragma once
// The pause panel: the race is paused while it is shown (RaceManager::Pause: game time stands
// still, so the race, the timer, the lights and the nitro gauge all wait), and it offers to
// resume, restart or go home.

#include "platform/engine/core/Component.h"

namespace game {

class UI_PausePanel : public engine::Component {
 public:
  // Hides the panel, resumes the race (and game time) and asks for an interstitial.
  void ButtonResume();
  // Leaving (RaceManager::Leave): every car's lap state is cleared and game time restored
  // before the load.
  void ButtonRestart();
  void ButtonHome();

 protected:
  void OnEnabled() override;
};

}  // namespace game
