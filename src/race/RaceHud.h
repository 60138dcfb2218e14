#pragma once
// What the race needs from the on-screen race display, the component on the scene object
// "RaceUI". RaceManager finds that object when it first runs and talks to whatever component of
// this type it carries: the full HUD (race_ui/RaceUI) or, in builds without it, a stand-in.
// Both derive from this class, so the race never depends on which one the scene brought.

#include "platform/engine/core/Component.h"

namespace game {

class RaceHud : public engine::Component {
 public:
  // A nitro boost is running; RaceManager::NOS reads it every physics step.
  bool isNOSOn = false;

  // Called by RaceManager::RaceComplete inside the trigger callback of the player's car, the
  // moment it completes its last lap, after the career kept the result (RaceManager::result()):
  // first place opens the win panel, any other the lose panel (RaceManager::myCarEndPosition
  // already holds the place). The panels only show the result; they pay nothing.
  virtual void ShowWonPanel() = 0;
  virtual void ShowLostPanel() = 0;
};

}  // namespace game
