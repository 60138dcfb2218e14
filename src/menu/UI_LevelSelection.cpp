/*
 * Keeps the level panel in step with `currentLevel`. Enabling, first run and both arrows all end
 * in ShowLevelDetails, which reads the catalog level and its stored unlock flag, hands a playable
 * level to the race and sets the buttons to match. Browsing therefore writes to the store as well
 * as to the screen. A time trial takes its own path: it checks the index and the lock again, files
 * a request and loads the track's scene.
 */
#include "menu/UI_LevelSelection.h"

#include <string>

#include "data/BestTimes.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ProfileKeys.h"
#include "data/RaceTime.h"
#include "data/ResourceNames.h"
#include "data/TrialRecords.h"
#include "menu/MenuFormat.h"
#include "menu/UIManager.h"
#include "menu/UI_BottomBar.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace game {

using engine::Prefs;

void UI_LevelSelection::OnEnabled() {
  Refresh();
}

void UI_LevelSelection::OnFirstRun() {
  Refresh();
}

void UI_LevelSelection::Refresh() {
  if (UI_BottomBar* bar = UIManager::BottomBar()) {
    bar->HideButtons();
    // Reached from a locked car on show, the car's buy button would stay under the level.
    bar->HideBuyButton();
  }
  ShowLevelDetails();
}

void UI_LevelSelection::NextLevel() {
  ++currentLevel;
  // With 50 levels, 49 steps to 50 and wraps to 0.
  if (currentLevel >= static_cast<int>(GameData::instance->levels.size())) currentLevel = 0;
  ShowLevelDetails();
}

void UI_LevelSelection::PreviousLevel() {
  --currentLevel;
  if (currentLevel < 0) currentLevel = static_cast<int>(GameData::instance->levels.size()) - 1;
  ShowLevelDetails();
}

void UI_LevelSelection::StartTimeTrial() {
  const auto& levels = GameData::instance->levels;
  // A bad index is ignored here, whereas ShowLevelDetails throws on it. The cast keeps the
  // comparison signed.
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return;
  // A missing key reads as 0, so a level counts as locked until exactly 1 is stored.
  if (Prefs::GetInt(LevelUnlockedKey(currentLevel), 0) != 1) return;
  const int track = levels[static_cast<std::size_t>(currentLevel)].trackNumber;
  // Filed before the load, so the request is already in place when the track's scene starts.
  TrialRecords::Request(track);
  engine::Scenes::Load(TrackSceneName(track));
}

void UI_LevelSelection::ShowLevelDetails() {
  // at() throws before any widget changes when the index is out of range.
  const Level& level = GameData::instance->levels.at(static_cast<std::size_t>(currentLevel));
  if (imageTrack) imageTrack->sprite = engine::Sprite::Load(TrackThumbnailName(level.trackNumber));
  UI_BottomBar* bar = UIManager::BottomBar();
  bool unlocked = Prefs::GetInt(LevelUnlockedKey(currentLevel), 0) == 1;
  // Follows the unlock flag alone: an unlocked level whose hand-off failed shows neither the lock
  // nor a start button.
  if (imageLocked) imageLocked->SetActive(!unlocked);
  // A level the store could not hand to the race cannot be started.
  const bool startable = unlocked && GAME::HandOffLevel(currentLevel, level);
  // For a locked level the && above skips the hand-off, so nothing replaces what an earlier level
  // handed over; hiding the race button keeps that level from being started under this one's
  // title.
  if (bar) {
    if (startable)
      bar->ShowRaceButton();
    else
      bar->HideRaceButton();
  }
  if (buttonTimeTrial) buttonTimeTrial->SetActive(startable);
  if (textTitle) textTitle->text = level.title;
  if (textReward) textReward->text = FormatN0(level.reward);
  if (textBestTime) {
    auto best = BestTimes::BestRace(currentLevel);
    textBestTime->text = best ? "BEST " + FormatRaceTime(*best) : "NO BEST TIME YET";
  }
  // The cast comes before the division, so difficulty 5 fills 0.25 of the bar.
  if (imageDifficultyBar) imageDifficultyBar->fillAmount = static_cast<float>(level.difficulty) / 20.f;
  if (textTotalLaps) textTotalLaps->text = "TOTAL LAPS: " + std::to_string(level.totalLaps);
  if (textOpponents) textOpponents->text = "OPPONENTS: " + std::to_string(level.opponentCars);
}

}  // namespace game
