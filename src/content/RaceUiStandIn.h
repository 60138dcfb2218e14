#pragma once
// A minimal race display for builds without the full HUD: it releases the cars 4 s of game time
// after its first run, opens the empty "WonPanel" or "LostPanel" when the race asks, and binds
// the HUD's camera and reset buttons. Enough for a race to be run and awaited by a script.

#include "race/RaceHud.h"

namespace content {

class RaceUiStandIn : public game::RaceHud {
 public:
  void ShowWonPanel() override;
  void ShowLostPanel() override;

 protected:
  void OnFirstRun() override;

 private:
  void ReleaseCars();
  void ShowOnly(const char* panel);
};

}  // namespace content
