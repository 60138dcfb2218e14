#include "race_ui/RaceUI.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/input/Input.h"
#include "race/RaceManager.h"
#include "race_ui/UI_PausePanel.h"
#include "services/AdManager.h"
#include "services/SFXManager.h"

namespace game {

using engine::SceneObject;
using engine::Task;
using engine::WaitSeconds;

namespace {
constexpr int kLampCount = 3;
constexpr float kLampSeconds = 1.f;
constexpr float kRefreshSeconds = 0.2f;
constexpr float kGaugeSeconds = 0.05f;
constexpr float kDrainPerTick = -0.01f;
constexpr float kRefillPerTick = 0.001f;
constexpr float kBoostThreshold = 0.1f;
const engine::Color kPlaceGained = engine::Color::Rgb(80, 230, 120);
const engine::Color kPlaceLost = engine::Color::Rgb(255, 90, 70);

// At least two digits with leading zeros; a negative value keeps its sign in front.
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
  return buf;
}
}  // namespace

void RaceUI::OnFirstRun() {
  if (SceneObject* o = SceneObject::Find("RaceManager")) raceManager = o->GetComponent<RaceManager>();
  StartTask("UpdateTimer", UpdateTimer(0.f));
  StartTask("UpdateRace", UpdateRace());
  StartTask("SwitchLights", SwitchLights());
  StartTask("UpdateNOS", UpdateNOS());
}

// The first pass waits 0 s, so the time reads 1 one frame after the first run.
Task RaceUI::UpdateTimer(float delay) {
  co_await WaitSeconds(delay);
  ++timer;
  StartTask("UpdateTimer", UpdateTimer(1.f));
}

// Stops refreshing once the player has finished: Freeze left the final values.
Task RaceUI::UpdateRace() {
  co_await WaitSeconds(kRefreshSeconds);
  if (!finished_) {
    RefreshStandings();
    RefreshClocks();
    RefreshSigns();
  }
  StartTask("UpdateRace", UpdateRace());
}

void RaceUI::RefreshStandings() {
  const int place = raceManager->currentPosition;
  textPosition->text = std::to_string(place) + "/" + std::to_string(raceManager->totalOpponentCars + 1);
  if (const Car* car = raceManager->myCar)
    textCurrentLap->text = std::to_string(car->currentLap + 1) + "/" + std::to_string(raceManager->totalLaps);
  // On the grid the order only settles; a change counts once the cars are racing.
  if (laps_.started() && shownPlace_ != 0 && place != shownPlace_ && place > 0)
    ShowPlaceChange(shownPlace_, place);
  shownPlace_ = place;
}

void RaceUI::RefreshClocks() {
  timerFormatted = FormatRaceTime(timer);
  textTimer->text = timerFormatted;
  const double now = engine::GameTime::time();
  if (textLapTime) textLapTime->text = "LAP " + FormatLapTime(laps_.Current(now));
  if (textBestLap)
    textBestLap->text = laps_.best() < 0.f ? "BEST -:--.-" : "BEST " + FormatLapTime(laps_.best());
  if (textSpeed && raceManager->myCarController)
    textSpeed->text = SpeedText(raceManager->myCarController->speedKmh());
}

std::string RaceUI::SpeedText(float kmh) {
  if (!std::isfinite(kmh)) return "0";
  return std::to_string(static_cast<long>(std::lround(std::fabs(kmh))));
}

void RaceUI::RefreshSigns() {
  if (wrongWaySign) wrongWaySign->SetActive(raceManager->wrongWay);
}

void RaceUI::ShowPlaceChange(int from, int to) {
  if (!textPlaceChange) return;
  textPlaceChange->text = PlaceChangeText(from, to);
  textPlaceChange->color = to < from ? kPlaceGained : kPlaceLost;
  textPlaceChange->sceneObject().SetActive(true);
  StopTask("HidePlaceChange");
  StartTask("HidePlaceChange", HidePlaceChange());
}

Task RaceUI::HidePlaceChange() {
  co_await WaitSeconds(kPlaceChangeSeconds);
  textPlaceChange->sceneObject().SetActive(false);
}

// Lamps 1, 2 and 3 at 1, 2 and 3 s; at 4 s the lights go and the cars are released.
Task RaceUI::SwitchLights() {
  co_await WaitSeconds(kLampSeconds);
  if (i >= kLampCount) {
    Release();
    co_return;
  }
  lights.at(static_cast<std::size_t>(i))->SetActive(true);
  ++i;
  for (auto& lampLit : onLampLit) lampLit(i);
  StartTask("SwitchLights", SwitchLights());
}

// The lamps give way to a green one and "GO!" for a second; the laps are timed from here.
void RaceUI::Release() {
  startLights->SetActive(false);
  raceManager->EnableAllCars();
  laps_.Start(engine::GameTime::time());
  if (goSign) {
    goSign->SetActive(true);
    StartTask("HideGo", HideGo());
  } else if (lapTimes) {
    lapTimes->SetActive(true);
  }
  for (auto& go : onGo) go();
}

Task RaceUI::HideGo() {
  co_await WaitSeconds(kGoSeconds);
  goSign->SetActive(false);
  if (lapTimes) lapTimes->SetActive(true);
}

// The reserve drains 0.2 a second while a boost runs and refills 0.02 a second otherwise, with
// no cap: above 1 the gauge keeps showing full and a later boost lasts that much longer.
Task RaceUI::UpdateNOS() {
  co_await WaitSeconds(kGaugeSeconds);
  ShowNitroAvailable();
  if (raceManager->currentGameState == RaceManager::GameState::RUNNING) {
    if (isNOSOn) {
      nosValue += kDrainPerTick;
      if (!(nosValue > 0.f)) NOSOff();
    } else {
      nosValue += kRefillPerTick;
    }
    if (nosValue >= 0.f && nosValue <= 1.f) imageNOS->fillAmount = nosValue;
  }
  StartTask("UpdateNOS", UpdateNOS());
}

bool RaceUI::paused() const {
  return pausePanel && pausePanel->activeSelf();
}

// The back button toggles the pause; leaving the game pauses it, and it stays paused on the
// player's return until they resume. After the finish the race is over and neither applies.
void RaceUI::OnFrame() {
  if (!raceManager) return;
  if (!finished_) {
    if (engine::Input::GetKeyUp("Escape")) {
      if (!paused())
        ShowPausePanel();
      else if (auto* panel = pausePanel->GetComponent<UI_PausePanel>())
        panel->ButtonResume();
      else
        HidePausePanel();
    } else if (!engine::Input::HasFocus() && !paused()) {
      engine::Log::Info("The player left the game: race paused");
      ShowPausePanel();
    }
  }
  if (const Car* car = raceManager->myCar) laps_.Seen(car->currentLap, engine::GameTime::time());
}

// A car whose nitro pushes with nothing (the starting car's rating of 0) has no boost to give:
// its button is greyed out and takes no press, and its ring shows no reserve.
bool RaceUI::NitroPushes() const {
  return raceManager && raceManager->currentNitroPower > 0.f;
}

void RaceUI::ShowNitroAvailable() {
  const bool pushes = NitroPushes();
  buttonNOS->interactable = pushes;
  imageNOS->sceneObject().SetActive(pushes);
  // The icon on the button fades with it.
  engine::Transform* icon = buttonNOS->transform().Find("Icon");
  auto* image = icon ? icon->sceneObject().GetComponent<engine::ui::Image>() : nullptr;
  if (image) image->color.a = pushes ? 1.f : 0.35f;
}

void RaceUI::NOSOn() {
  if (!NitroPushes() || !(nosValue > kBoostThreshold)) return;
  isNOSOn = true;
  buttonNOS->sceneObject().SetActive(false);
  raceManager->NOSOn();
  if (SFXManager::instance) SFXManager::instance->PlaySound("nos");
}

void RaceUI::NOSOff() {
  isNOSOn = false;
  buttonNOS->sceneObject().SetActive(true);
  raceManager->NOSOff();
}

void RaceUI::ChangeCamera() {
  raceManager->ChangeCamera();
}

void RaceUI::ResetCar() {
  raceManager->ResetCar();
}

void RaceUI::LeaveTo(int sceneIndex) {
  raceManager->ResetAllCars();
  engine::GameTime::SetTimeScale(1.f);
  engine::Scenes::Load(sceneIndex);
}

void RaceUI::ButtonNextLevel() {
  LeaveTo(engine::Scenes::ActiveIndex() + 1);
}

void RaceUI::ButtonRestartLevel() {
  LeaveTo(engine::Scenes::ActiveIndex());
}

void RaceUI::ButtonMainMenu() {
  LeaveTo(0);
}

void RaceUI::ShowPausePanel() {
  pausePanel->SetActive(true);
  engine::GameTime::SetTimeScale(0.f);
}

void RaceUI::HidePausePanel() {
  engine::GameTime::SetTimeScale(1.f);
  pausePanel->SetActive(false);
  engine::Log::Info("ShowpauseAd");
  AdManager::showInter = true;
}

// The result panels fill themselves in and pay as they are enabled, so the timer stops and the
// labels freeze first: the time they copy is the HUD's at the finish. The race goes on behind
// them.
void RaceUI::ShowWonPanel() {
  StopTask("UpdateTimer");
  Freeze(1);
  wonPanel->SetActive(true);
  lostPanel->SetActive(false);
  engine::Log::Info("ShowWOnAd");
  AdManager::showInter = true;
}

void RaceUI::ShowLostPanel() {
  StopTask("UpdateTimer");
  Freeze(raceManager->myCarEndPosition);
  wonPanel->SetActive(false);
  lostPanel->SetActive(true);
  engine::Log::Info("ShowLostAd");
  AdManager::showInter = true;
}

void RaceUI::Freeze(int place) {
  if (finished_) return;
  laps_.Finish(engine::GameTime::time());
  if (laps_.best() >= 0.f) UpdateBestLap(static_cast<int>(laps_.best()));
  RefreshClocks();
  finished_ = true;
  textPosition->text = std::to_string(place) + "/" + std::to_string(raceManager->totalOpponentCars + 1);
  textCurrentLap->text =
      std::to_string(raceManager->totalLaps) + "/" + std::to_string(raceManager->totalLaps);
  if (wrongWaySign) wrongWaySign->SetActive(false);
  if (textPlaceChange) textPlaceChange->sceneObject().SetActive(false);
}

void RaceUI::HideWonLostPanel() {
  wonPanel->SetActive(false);
  lostPanel->SetActive(false);
}

void RaceUI::UpdateBestLap(int time) {
  if (bestLap == -1 || time < bestLap) bestLap = time;
}

std::string RaceUI::GetTimeString(int t) {
  return std::to_string(t / 60) + ":" + TwoDigits(t % 60);
}

std::string RaceUI::FormatRaceTime(int seconds) {
  return TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string RaceUI::FormatLapTime(float seconds) {
  const int tenths = seconds > 0.f ? static_cast<int>(seconds * 10.f) : 0;
  return GetTimeString(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string RaceUI::PlaceChangeText(int from, int to) {
  const int gained = from - to;
  return (gained > 0 ? "+" : "\u2212") + std::to_string(gained > 0 ? gained : -gained);
}

void RaceUI::UpdateLap(int, int) {}
void RaceUI::UpdateTimer(int) {}
void RaceUI::RotateNeedle(float) {}

}  // namespace game
