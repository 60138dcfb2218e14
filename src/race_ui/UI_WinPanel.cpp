#include "race_ui/UI_WinPanel.h"

#include <string>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/Scenes.h"
#include "race/RaceManager.h"
#include "race_ui/RaceUI.h"
#include "services/SocialManager.h"

namespace game {

void UI_WinPanel::UpdateDetails() {
  const RaceManager& race = *raceUI->raceManager;
  const Level& level = RaceLevel();
  int levelCount = static_cast<int>(GameData::instance->levels.size());
  // What the career paid (Career::FinishRace, at the finish); the panel pays nothing.
  textReward->text = std::to_string(race.result().coins);
  // The winner's place is always 1; the panel does not read the race's end position.
  textPosition->text = "1/" + std::to_string(race.totalOpponentCars + 1);
  FillLevelTitleTimeAndTrack(level);
  const RaceResult& result = race.result();
  if (textBestLap)
    textBestLap->text = result.lapMs > 0 ? RaceUI::FormatLapTime(result.lapMs / 1000.f) : "-:--.-";
  if (newRecordSign) newRecordSign->SetActive(result.newRecord);
  buttonNextLevel->SetActive(race.levelID < levelCount - 1);
}

void UI_WinPanel::NextLevel() {
  int next = raceUI->raceManager->levelID + 1;
  auto& levels = GameData::instance->levels;
  if (next < 0 || next >= static_cast<int>(levels.size())) return;
  const Level& level = levels[static_cast<std::size_t>(next)];
  // Written before the load, so the next race and level selection both see the next level.
  if (!GAME::HandOffLevel(next, level)) return;  // the player is told; the panel stays
  RaceManager::Leave(TrackSceneName(level.trackNumber));
}

void UI_WinPanel::ShareWin() {
  const RaceManager& race = *raceUI->raceManager;
  SocialManager::instance->ShareLink(SocialManager::WinLine(RaceLevel().title, race.result().raceMs));
}

}  // namespace game
