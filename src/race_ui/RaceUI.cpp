#include "race_ui/RaceUI.h"

#include <cmath>
#include <cstdio>

#include "data/RaceTime.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "race/RaceManager.h"
#include "race_ui/UI_PausePanel.h"
#include "services/AdManager.h"
#include "services/SFXManager.h"
#include "services/Toast.h"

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
  if (raceManager) raceManager->StartLights();
  StartTask("UpdateRace", UpdateRace());
  StartTask("SwitchLights", SwitchLights());
  StartTask("UpdateNOS", UpdateNOS());
}

// Stops refreshing once the player has finished: Freeze left the final values.
Task RaceUI::UpdateRace() {
  co_await WaitSeconds(kRefreshSeconds);
  if (!frozen_) {
    RefreshStandings();
    RefreshClocks();
    RefreshSigns();
  }
  StartTask("UpdateRace", UpdateRace());
}

void RaceUI::RefreshStandings() {
  const int place = raceManager->currentPosition;
  textPosition->text = std::to_string(place) + "/" + std::to_string(raceManager->totalOpponentCars + 1);
  // A time trial has no last lap: the lap alone.
  if (const RaceEntrant* car = raceManager->myCar) {
    std::string lap = std::to_string(car->currentLap + 1);
    if (!raceManager->timeTrial) lap.append("/").append(std::to_string(raceManager->totalLaps));
    textCurrentLap->text = lap;
  }
  // On the grid the order only settles; a change counts once the cars are racing.
  if (laps_.started() && shownPlace_ != 0 && place != shownPlace_ && place > 0)
    ShowPlaceChange(shownPlace_, place);
  shownPlace_ = place;
}

void RaceUI::RefreshClocks() {
  textTimer->text = FormatRaceTime(raceManager->raceTimeMilliseconds(), RaceTimeDigits::Seconds);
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
  if (litLamps_ >= kLampCount) {
    Release();
    co_return;
  }
  lights.at(static_cast<std::size_t>(litLamps_))->SetActive(true);
  ++litLamps_;
  for (auto& lampLit : onLampLit) lampLit(litLamps_);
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
  if (raceManager->phase() != RacePhase::Paused) {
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

std::int32_t RaceUI::raceSeconds() const {
  return raceManager ? raceManager->raceTimeMilliseconds() / 1000 : 0;
}

bool RaceUI::paused() const {
  return raceManager && raceManager->phase() == RacePhase::Paused;
}

bool RaceUI::finished() const {
  return raceManager && raceManager->runningPhase() == RacePhase::Finished;
}

// The back button toggles the pause; leaving the game pauses it, and it stays paused on the
// player's return until they resume. After the finish the race is over and neither applies.
void RaceUI::OnFrame() {
  if (!raceManager) return;
  if (!finished()) {
    if (engine::Input::GetKeyUp("Escape")) {
      if (!paused())
        ShowPausePanel();
      else
        HidePausePanel();
    } else if (!engine::Input::HasFocus() && !paused()) {
      engine::Log::Info("The player left the game: race paused");
      ShowPausePanel();
    }
  }
  if (const RaceEntrant* car = raceManager->myCar) laps_.Seen(car->currentLap, engine::GameTime::time());
}

// A car whose nitro pushes with nothing (the starting car's rating of 0) has no boost to give:
// its disc is plainly grey with a "NO NITRO" label and no reserve ring, and a tap on it says why.
bool RaceUI::NitroPushes() const {
  return raceManager && raceManager->currentNitroPower > 0.f;
}

void RaceUI::ShowNitroAvailable() {
  const bool pushes = NitroPushes();
  imageNOS->sceneObject().SetActive(pushes);
  engine::SceneObject& disc = buttonNOS->sceneObject();
  if (auto* face = disc.GetComponent<engine::ui::Image>()) {
    if (!nitroColour_) nitroColour_ = face->color;
    face->color = pushes ? *nitroColour_ : kNoNitroGrey;
  }
  // The icon on the button fades with it.
  engine::Transform* icon = disc.transform().Find("Icon");
  auto* image = icon ? icon->sceneObject().GetComponent<engine::ui::Image>() : nullptr;
  if (image) image->color.a = pushes ? 1.f : 0.35f;
  if (engine::Transform* label = disc.transform().Find("TextNoNitro"))
    label->sceneObject().SetActive(!pushes);
}

void RaceUI::NOSOn() {
  if (!NitroPushes()) {
    Toast::Show(kNoNitroNotice, 2.5f);
    return;
  }
  if (!(nosValue > kBoostThreshold)) return;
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

void RaceUI::ShowPausePanel() {
  pausePanel->SetActive(true);
  raceManager->Pause();
}

void RaceUI::HidePausePanel() {
  if (auto* panel = pausePanel->GetComponent<UI_PausePanel>()) panel->ButtonResume();
}

// The labels freeze before the result panel fills itself in: the time it shows is the HUD's at
// the finish (the race's clock stopped there). The race goes on behind them.
void RaceUI::ShowWonPanel() {
  Freeze(1);
  wonPanel->SetActive(true);
  lostPanel->SetActive(false);
  // The interstitial waits until the player has seen the win for a moment.
  CallAfter("AskWinAd", kWinAdDelaySeconds, [] {
    engine::Log::Info("ShowWOnAd");
    AdManager::Request(AdManager::Ask::Interstitial);
  });
}

void RaceUI::ShowLostPanel() {
  Freeze(raceManager->myCarEndPosition);
  wonPanel->SetActive(false);
  lostPanel->SetActive(true);
  engine::Log::Info("ShowLostAd");
  AdManager::Request(AdManager::Ask::Interstitial);
}

void RaceUI::Freeze(int place) {
  if (frozen_) return;
  laps_.Finish(engine::GameTime::time());
  if (laps_.best() >= 0.f) UpdateBestLap(static_cast<int>(laps_.best()));
  RefreshClocks();
  frozen_ = true;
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

std::string RaceUI::FormatLapTime(float seconds) {
  const int tenths = seconds > 0.f ? static_cast<int>(seconds * 10.f) : 0;
  return GetTimeString(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string RaceUI::PlaceChangeText(int from, int to) {
  const int gained = from - to;
  return (gained > 0 ? "+" : "\u2212") + std::to_string(gained > 0 ? gained : -gained);
}

}  // namespace game
