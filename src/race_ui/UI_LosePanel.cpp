#include "race_ui/UI_LosePanel.h"

#include <string>

#include "platform/engine/core/Scenes.h"
#include "race/RaceManager.h"
#include "race_ui/RaceUI.h"

namespace game {

void UI_LosePanel::UpdateDetails() {
  const RaceManager& race = *raceUI->raceManager;
  const Level& level = RaceLevel();
  // What the career paid (Career::FinishRace, at the finish); the panel pays nothing.
  textReward->text = std::to_string(race.result().coins);
  textPosition->text =
      std::to_string(race.myCarEndPosition) + "/" + std::to_string(race.totalOpponentCars + 1);
  FillLevelTitleTimeAndTrack(level);
}

// The finish already cleared every car's lap state, so the new race starts at lap 0.
void UI_LosePanel::RestartLevel() {
  engine::Scenes::Load(engine::Scenes::ActiveIndex());
}

}  // namespace game
