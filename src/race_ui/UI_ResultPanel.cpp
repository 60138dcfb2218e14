/*
 * Fills in what the result panels share each time one is enabled: the HUD is looked up first,
 * because the derived panel's UpdateDetails and the helpers here reach the race through raceUI.
 */
#include "race_ui/UI_ResultPanel.h"

#include <string>

#include "data/GameData.h"
#include "data/RaceTime.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/render/Texture.h"
#include "race/RaceManager.h"
#include "race_ui/RaceUI.h"
#include "services/SocialManager.h"

namespace game {

void UI_ResultPanel::OnEnabled() {
  if (engine::SceneObject* o = engine::SceneObject::Find("RaceUI")) raceUI = o->GetComponent<RaceUI>();
  UpdateDetails();
  if (engine::SceneObject* b = leaderboardButton()) b->SetActive(false);
}

// The lookup is checked: a levelID outside the catalog throws, and a negative one does too, since
// the cast turns it into a huge index.
const Level& UI_ResultPanel::RaceLevel() const {
  return GameData::instance->levels.at(static_cast<std::size_t>(raceUI->raceManager->levelID));
}

void UI_ResultPanel::FillLevelTitleTimeAndTrack(const Level& level) {
  textLevelTitle->text = level.title;
  textTime->text = FormatRaceTime(raceUI->raceManager->result().raceMs, RaceTimeDigits::Seconds);
  // A missing thumbnail leaves the image without a sprite.
  imageTrack->sprite = engine::Sprite::Load(TrackThumbnailName(level.trackNumber));
}

void UI_ResultPanel::Home() {
  RaceManager::Leave(0);
}

void UI_ResultPanel::ShowLeaderboard() {
  SocialManager::instance->ShowLeaderboard();
}

}  // namespace game
