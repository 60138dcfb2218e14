#pragma once
// The race display on the scene object "RaceUI": position, lap and race time, the start lights
// that release the cars, the nitro gauge and button, and the pause, win and lose panels with the
// buttons that leave the race. It reads the race from RaceManager and never writes it; it only
// asks it to release the cars, clear the lap state, change the camera, reset the player's car
// and show or hide the nitro flame.
//
// Its repeating work is four timed tasks on game time, each doing one step after a wait and then
// starting a fresh copy of itself by name: the race timer (1 s), the label refresh (0.2 s), the
// start lights (1 s per lamp, release at 4 s) and the nitro gauge (0.05 s). A pause (time scale
// 0) holds all four.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Task.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race/RaceHud.h"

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

 public:
  // ---- timed tasks ----
  engine::Task UpdateTimer(float delay);
  engine::Task UpdateRace();
  engine::Task SwitchLights();
  engine::Task UpdateNOS();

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

  // Accept their arguments and do nothing; kept for the scene's bindings.
  void UpdateLap(int currentLap, int totalLaps);
  void UpdateTimer(int time);
  void RotateNeedle(float angle);

  // For tests and tools: the private state as it stands.
  std::int32_t raceSeconds() const { return timer; }
  std::int32_t bestLapTime() const { return bestLap; }
  float nosReserve() const { return nosValue; }
  int litLamps() const { return i; }

 protected:
  // Finds the race controller and starts the four tasks.
  void OnFirstRun() override;

 private:
  void LeaveTo(int sceneIndex);
  // Greys out the nitro button and hides its ring for a car that gets no push.
  void ShowNitroAvailable();
};

}  // namespace game
