#pragma once
// The race display on the scene object "RaceUI": position, lap and race time, the start lights
// that release the cars, the nitro gauge and button, and the pause, win and lose panels with the
// buttons that leave the race. It reads the race from RaceManager and never writes it; it only
// asks it to release the cars, clear the lap state, change the camera, reset the player's car
// and show or hide the nitro flame.
//
// Its repeating work is four timed tasks on game time, each doing one step after a wait and then
// starting a fresh copy of itself by name: the race timer (1 s), the label refresh (0.2 s), the
// start lights (1 s per lamp, release at 4 s, then "GO!" for a second) and the nitro gauge
// (0.05 s). A pause (time scale 0) holds all of them. Every frame it only looks for Escape (the
// back button), for the player leaving the game (both pause the race) and for a completed lap.
// When the player finishes, the labels freeze on the final place, lap and times, so the HUD
// behind the result panel says what the panel says.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Task.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race/RaceHud.h"
#include "race_ui/LapClock.h"

namespace game {

class RaceManager;

class RaceUI : public RaceHud {
 public:
  // ---- set by the race set-up ----
  engine::Ref<RaceManager> raceManager;  // found at the first run
  engine::Ref<engine::SceneObject> ingamePanel;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> wonPanel;
  engine::Ref<engine::SceneObject> lostPanel;
  engine::Ref<engine::ui::Text> textCurrentLap;
  engine::Ref<engine::ui::Text> textPosition;
  engine::Ref<engine::ui::Text> textTimer;  // the result panels copy its text
  engine::Ref<engine::ui::Image> imageNOS;  // the nitro gauge, filled 0..1
  engine::Ref<engine::ui::Button> buttonNOS;
  // Under the race time: the lap being driven and the best lap, "LAP 0:41.3", "BEST 0:39.8".
  engine::Ref<engine::ui::Text> textLapTime;
  engine::Ref<engine::ui::Text> textBestLap;
  // Their plate; it shares its place with the start lights and "GO!", so it shows once GO goes.
  engine::Ref<engine::SceneObject> lapTimes;
  engine::Ref<engine::ui::Text> textSpeed;        // km/h, beside the gas region
  engine::Ref<engine::ui::Text> textPlaceChange;  // "+1" / "−1" for a moment when the place changes
  engine::Ref<engine::SceneObject> goSign;        // the green lamp and "GO!" at the release
  engine::Ref<engine::SceneObject> wrongWaySign;

  // What accompanies the start (sounds, say): called as lamp 1, 2 and 3 light, and at the
  // release, when "GO!" shows.
  std::vector<std::function<void(int lamp)>> onLampLit;
  std::vector<std::function<void()>> onGo;

  static constexpr float kGoSeconds = 1.f;
  static constexpr float kPlaceChangeSeconds = 1.5f;

 private:
  std::int32_t timer = 0;  // race time in whole seconds, the start lights included
  std::string timerFormatted;
  std::int32_t currentCameraIndex = 0;  // kept for the scene; nothing reads it
  std::int32_t bestLap = -1;            // -1: none yet

 public:
  std::vector<engine::Ref<engine::SceneObject>> cameras;  // kept for the scene; nothing reads it
  engine::Ref<engine::SceneObject> startLights;
  // The lamps, lit in this order; only the first three are used.
  std::vector<engine::Ref<engine::SceneObject>> lights;

 private:
  std::int32_t i = 0;    // the next lamp to light
  float nosValue = 0.f;  // the nitro reserve: 1 is a full gauge, with no upper cap
  LapClock laps_;
  bool finished_ = false;  // the player has finished: the labels stand still
  int shownPlace_ = 0;     // the place the last refresh saw; 0 before the first

 public:
  // ---- timed tasks ----
  engine::Task UpdateTimer(float delay);
  engine::Task UpdateRace();
  engine::Task SwitchLights();
  engine::Task UpdateNOS();
  engine::Task HideGo();
  engine::Task HidePlaceChange();

  // ---- buttons ----
  // Starts a boost when the reserve holds more than a tenth.
  void NOSOn();
  // Ends the boost; only the gauge task calls it, when the reserve runs out.
  void NOSOff();
  // Whether the player's car gets any push from a boost.
  bool NitroPushes() const;
  void ChangeCamera();
  void ResetCar();
  // The three ways out: clear every car's lap state, restore the time scale, load a scene.
  void ButtonNextLevel();     // the next scene in the build order, same hand-off keys
  void ButtonRestartLevel();  // this scene again
  void ButtonMainMenu();      // the menu

  // ---- panels ----
  void ShowPausePanel();
  void HidePausePanel();
  void ShowWonPanel() override;
  void ShowLostPanel() override;
  void HideWonLostPanel();

  void UpdateBestLap(int time);
  // `t` seconds as minutes and seconds, minutes not wrapped at an hour: 75 gives "1:15".
  static std::string GetTimeString(int t);
  // The race time label's text: minutes within the hour and seconds, "{0:D2}:{1:D2}".
  static std::string FormatRaceTime(int seconds);
  // A lap time in minutes, seconds and tenths (tenths cut, not rounded): 41.37 gives "0:41.3".
  // The speedometer's reading: whole km/h, going forwards or backwards (never negative).
  static std::string SpeedText(float kmh);
  static std::string FormatLapTime(float seconds);
  // The place change as the HUD shows it: "+1" for a place gained, "−2" for two lost.
  static std::string PlaceChangeText(int from, int to);

  // Accept their arguments and do nothing; kept for the scene's bindings.
  void UpdateLap(int currentLap, int totalLaps);
  void UpdateTimer(int time);
  void RotateNeedle(float angle);

  // For tests and tools: the private state as it stands.
  std::int32_t raceSeconds() const { return timer; }
  std::int32_t bestLapTime() const { return bestLap; }
  float nosReserve() const { return nosValue; }
  int litLamps() const { return i; }
  bool finished() const { return finished_; }
  bool paused() const;

 protected:
  // Finds the race controller and starts the four tasks.
  void OnFirstRun() override;
  // Escape and the player leaving pause the race (Escape in the pause panel resumes); a lap the
  // player's car completed is timed.
  void OnFrame() override;

 private:
  void LeaveTo(int sceneIndex);
  void Release();
  void RefreshStandings();
  void RefreshClocks();
  void RefreshSigns();
  void ShowPlaceChange(int from, int to);
  // The player finished in `place`: the labels show the end of the race and stand still.
  void Freeze(int place);
  // Greys out the nitro button and hides its ring for a car that gets no push.
  void ShowNitroAvailable();
};

}  // namespace game
