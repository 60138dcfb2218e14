#pragma once
// The controller of one race, on the scene object "RaceManager" that the track's RaceLoader
// clones in from "Misc/Race". When it first runs it reads the race hand-off keys, fills the
// opponent pool for the difficulty, spawns the player's car and the opponents on the grid with
// input off, points the chase camera at the player and starts the standings task. The HUD's start
// lights release the cars (EnableAllCars); each car's RaceCarScript counts its waypoints and laps
// and reports its finish to RaceComplete, which keeps the finishing order and, for the player,
// hands the result to the career (Career::FinishRace: coins, unlock, best times in one change)
// and opens the win or lose panel, which only shows that result.
//
// The panel side is reached through one seam: `raceUI`, the RaceHud component of the scene
// object "RaceUI" (found at start-up). RaceComplete calls its ShowWonPanel/ShowLostPanel, and NOS
// reads its isNOSOn. The HUD calls back into EnableAllCars, ResetAllCars, ChangeCamera, ResetCar,
// NOSOn, NOSOff, StartLights, Pause and Resume, and reads currentPosition, totalOpponentCars,
// totalLaps, myCar and phase().

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "data/Car.h"
#include "data/Career.h"
#include "data/OpponentMistakes.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Task.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/TiltSteering.h"
#include "race/PlayerControls.h"
#include "race/RaceEntrant.h"
#include "race/RaceHud.h"
#include "race/RacePhase.h"

namespace game {

class RaceManager : public engine::Component {
 public:
  // One chase-camera framing: metres behind the car's rear and above its roof.
  struct CameraPreset {
    float distance;
    float height;
  };
  static constexpr CameraPreset kCameraPresets[3] = {{3.3f, 1.25f}, {1.6f, 0.9f}, {5.0f, 3.0f}};

  // A grey and a red sphere marking one grid slot in the developers' debug drawing.
  struct GridMarker {
    engine::Vector3 center;
    float radius;
    engine::Color color;
  };
  // Off in the game; when on, the grid slots carry visible markers from the first run.
  static inline bool drawGridMarkers = false;

  engine::Ref<RaceHud> raceUI;
  std::int32_t levelID = 0;
  std::int32_t totalLaps = 0;
  std::int32_t currentCar = 0;
  std::int32_t trackNumber = 0;
  std::int32_t difficulty = 0;
  // The player's choice in the settings, read at the start-up: how hard the opponents drive.
  Difficulty playerDifficulty = Difficulty::Normal;
  std::int32_t totalOpponentCars = 3;
  std::int32_t currentCamera = 0;
  // The player's entrant: the race's state of the current car, whose catalog record it reads.
  RaceEntrant* myCar = nullptr;
  // The opponent pool: catalog records, only read.
  std::vector<Car*> allAICars;
  // Every car of the race, the player's first, then the opponents in spawning order; each
  // standings refresh replaces it with a new list in standings order.
  std::vector<RaceEntrant*> raceCars;
  // The finishing order; each car at most once.
  std::vector<RaceEntrant*> raceWinners;
  // The grid slots nobody has drawn yet.
  std::vector<engine::Ref<engine::SceneObject>> startPositions;
  std::int32_t currentPosition = 1;
  engine::Ref<engine::SceneObject> playerCarObject;
  engine::Ref<vehicle::CarController> myCarController;
  engine::Ref<vehicle::ChaseCamera> chaseCamera;
  float currentNitroPower = 1.f;
  std::int32_t myCarEndPosition = 0;
  // The touch regions (RaceTouchLayout): half the screen's width, a third of its height (integer
  // pixels).
  std::int32_t halfX = 0;
  std::int32_t halfY = 0;
  // The player's controls: the touch layout, the tilt response (dead zone, curve, full lock; the
  // defaults suit most hands) and the choice of steering buttons. Controls() copies the player's
  // own sensitivity, dead zone and steering choice into it from their settings every frame.
  PlayerControls controls;
  // The direct children of "Waypoints Container", in hierarchy order.
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  // This race is a time trial (TrialRecords::Request before the scene loaded): the player alone
  // on `trackNumber`, from the grid slot nearest the line, laps without end (totalLaps is
  // kEndlessLaps), no finish, nothing paid or unlocked; the TimeTrial component beside this one
  // times the laps against the ghost.
  bool timeTrial = false;
  static constexpr std::int32_t kEndlessLaps = 2147483647;
  // The player's car has been driving against the route for a while: the HUD shows "WRONG
  // WAY". Kept by the RaceMarshal beside this component.
  bool wrongWay = false;

  // ---- start-up, run in this order by the first run ----
  void GetCurrentRaceValues();
  void CreateCarsAccordingToDifficulty();
  void PopulateStartPositions();
  void CreateUserCar();
  void CreateAICars();
  void SetCamera();
  void SetDefaultCamera();

  // ---- spawning helpers ----
  // Draws a free grid slot at random and takes it off the grid.
  engine::Vector3 GetStartingPosition();
  // The free grid slot nearest "Waypoint 0" (the front of the grid), taken off the grid.
  engine::Vector3 GetPoleStartingPosition();
  void CreateTarget(engine::SceneObject& carObject, bool isPlayer);
  void ApplyCarValues(vehicle::CarController& controller, const RaceEntrant& car);

  // ---- the race ----
  // Where the race is (race/RacePhase.h).
  RacePhase phase() const { return phase_; }
  // The phase without a pause: the one a pause left while paused.
  RacePhase runningPhase() const { return phase_ == RacePhase::Paused ? pausedFrom_ : phase_; }
  // The field has been released: racing or finished, paused or not.
  bool released() const;
  // The start lamps begin (the display's first run): Grid to Lights.
  void StartLights();
  // The pause panel: the game's time stands still (time scale 0) until Resume (time scale 1),
  // which returns to the phase the pause left. A second Pause keeps the phase first paused.
  void Pause();
  void Resume();
  // A car completed its last lap (called on every waypoint it accepts from then on).
  void RaceComplete(RaceEntrant& car);
  // The start lights are over: every car's input on. The race starts here, and its clock.
  void EnableAllCars();
  // A car crossed the line after a whole lap (called before RaceComplete on the last one). The
  // player's fastest lap goes to the career at the finish.
  void LapCompleted(RaceEntrant& car);
  // The race clock in milliseconds: physics steps since the start lights released the cars (0
  // before).
  std::int32_t raceMilliseconds() const;
  // The race time (data/RaceTime.h), the race display's clock: physics steps since the first
  // run, the start lights included; it stops at the player's finish.
  std::int32_t raceTimeMilliseconds() const;
  // What the player's finish came to, as Career::FinishRace kept it; place 0 before the finish.
  const RaceResult& result() const { return result_; }
  // Clears every race car's lap state; leaving the race does it before a scene loads.
  void ResetAllCars();
  // Leaving the race (restart, home, the next level; from the pause or a result panel): every
  // car's lap state cleared and game time restored, then the scene loads. Without a live race
  // only the time and the load.
  static void Leave(int sceneIndex);
  static void Leave(std::string_view sceneName);
  // The standings: a refresh after `delay` seconds, then every 0.25 s for the life of the scene.
  engine::Task UpdatePositionsTask(float delay);
  // Sorts by laps, then waypoints of the lap, then how far along the route from the waypoint
  // behind (RouteProgress), then the distance from the waypoint before the last; ties keep
  // the last order.
  void UpdatePositions();
  // Metres a car has come along its stretch of route, from the waypoint behind its next one.
  float RouteProgress(const RaceEntrant& car) const;

  // ---- the player's car ----
  // Every frame: the player's controls (PlayerControls) write the car's inputs.
  void Controls();
  // Puts the player's car back on its last waypoint, 3 units up. Before the first waypoint of a
  // lap a car on its wheels on the road is lifted where it stands and turned to face along the
  // route; one off the road, below
  // it or overturned is put on the start line facing the first waypoint, since lifted it would
  // fall back where it could not get out of. Where that is within kParkedClear of a parked
  // car, it goes instead to the first point of the racing line, from the nearest on, clear of
  // every parked car.
  void ResetCar();
  // Metres (flat) a reset keeps the car's centre from a parked car's.
  static constexpr float kParkedClear = 4.5f;
  // Cycles the chase camera through presets 0, 1, 2.
  void ChangeCamera();
  // Every physics step: the nitro push while the HUD's boost runs.
  void NOS();
  // Show and hide the flame, the player's car's child "NOS".
  void NOSOn();
  void NOSOff();

  // The debug drawing of the grid: a grey sphere of radius 2 and a red one of radius 0.2 at
  // every child of "StartPositions", in that order; empty when the object is missing.
  static std::vector<GridMarker> GridMarkers();

 protected:
  void OnFirstRun() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void MeasureTouchRegions();
  engine::SceneObject* SpawnCar(int id);
  void ClearFinishedLapStates();
  void ShowGridMarkers();
  static void FaceAlongTheRoute(engine::Transform& car, engine::Vector3 first, engine::Vector3 second);
  static bool OnTheRoad(const engine::SceneObject& car);
  // The height above the racing line a reset moved onto it starts from, as above a waypoint.
  static constexpr float kWaypointLiftForReset = 1.f;
  engine::Vector3 ClearOfParkedCars(engine::Vector3 at) const;
  // The spots of the cars that have finished (ParkingDriver), in finishing order.
  std::vector<engine::Vector3> parkingSpots_;

  // The one place the phase is written.
  void SetPhase(RacePhase next);

  RacePhase phase_ = RacePhase::Grid;
  RacePhase pausedFrom_ = RacePhase::Grid;
  std::int64_t startTick_ = 0;
  // The physics step of the first run, where the race display's clock starts.
  std::int64_t firstRunTick_ = 0;
  // The physics step of the player's finish; -1 before it.
  std::int64_t finishTick_ = -1;
  std::int32_t lapStartMs_ = 0;
  std::int32_t fastestLapMs_ = 0;  // the player's; 0 before a lap is completed
  RaceResult result_;
  // Every car's entrant, owned by the race; a deque so raceCars' pointers stay valid.
  std::deque<RaceEntrant> entrants_;
};

}  // namespace game
