#include "race_ui/UI_WinPanel.h"

#include <string>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/store/Prefs.h"
#include "race/RaceManager.h"
#include "race_ui/RaceUI.h"
#include "services/SocialManager.h"

namespace game {

void UI_WinPanel::UpdateDetails() {
  const RaceManager& race = *raceUI->raceManager;
  const Level& level = RaceLevel();
  int levelCount = static_cast<int>(GameData::instance->levels.size());
  textReward->text = std::to_string(level.reward);
  // The winner's place is always 1; the panel does not read the race's end position.
  textPosition->text = "1/" + std::to_string(race.totalOpponentCars + 1);
  FillLevelTitleTimeAndTrack(level);
  if (textBestLap)
    textBestLap->text =
        race.bestLapMilliseconds > 0 ? RaceUI::FormatLapTime(race.bestLapMilliseconds / 1000.f) : "-:--.-";
  if (newRecordSign) newRecordSign->SetActive(race.newRecord);
  buttonNextLevel->SetActive(race.levelID < levelCount - 1);
  PayWin(race.levelID, level);
}

// Also on the last level: its unlock key names an index no level has, and nothing reads it.
void UI_WinPanel::PayWin(int levelIndex, const Level& level) {
  GAME& game = *GAME::instance;
  // The unlock and the coins are one change of the profile: a crash keeps both or neither.
  game.Change([&](GAME::UserGameData& u) { u.coins = GAME::WithEarned(u.coins, level.reward); },
              [&] { game.UnlockLevel(levelIndex + 1); });
}

void UI_WinPanel::NextLevel() {
  int next = raceUI->raceManager->levelID + 1;
  auto& levels = GameData::instance->levels;
  if (next < 0 || next >= static_cast<int>(levels.size())) return;
  const Level& level = levels[static_cast<std::size_t>(next)];
  // Written before the load, so the next race and level selection both see the next level.
  if (!GAME::HandOffLevel(next, level)) return;  // the player is told; the panel stays
  engine::Scenes::Load(TrackSceneName(level.trackNumber));
}

void UI_WinPanel::FacebookShare() {
  const RaceManager& race = *raceUI->raceManager;
  SocialManager::instance->ShareLink(SocialManager::WinLine(RaceLevel().title, race.wonMilliseconds));
}

}  // namespace game
