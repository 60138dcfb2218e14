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

void UI_LosePanel::RestartLevel() {
  RaceManager::Leave(engine::Scenes::ActiveIndex());
}

}  // namespace game
