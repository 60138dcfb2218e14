#include "race_ui/UI_PausePanel.h"

#include "data/TrialRecords.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Scenes.h"
#include "race/RaceManager.h"
#include "services/AdManager.h"

namespace game {

namespace {
RaceManager* Race() {
  engine::SceneObject* o = engine::SceneObject::Find("RaceManager");
  return o ? o->GetComponent<RaceManager>() : nullptr;
}
}  // namespace

// The race pauses (and with it the game's time); without a race only the time stops.
void UI_PausePanel::OnEnabled() {
  if (RaceManager* race = Race())
    race->Pause();
  else
    engine::GameTime::SetTimeScale(0.f);
}

void UI_PausePanel::ButtonResume() {
  sceneObject().SetActive(false);
  if (RaceManager* race = Race())
    race->Resume();
  else
    engine::GameTime::SetTimeScale(1.f);
  engine::Log::Info("ShowpauseAd");
  AdManager::Request(AdManager::Ask::Interstitial);
}

// A time trial restarts as a time trial of the same track.
void UI_PausePanel::ButtonRestart() {
  if (RaceManager* race = Race(); race && race->timeTrial) TrialRecords::Request(race->trackNumber);
  RaceManager::Leave(engine::Scenes::ActiveIndex());
}

void UI_PausePanel::ButtonHome() {
  RaceManager::Leave(0);
}

}  // namespace game
