#include "race/RaceManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "data/CarTuning.h"
#include "data/Career.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "data/OpponentMistakes.h"
#include "data/OpponentPools.h"
#include "data/PlayerSettings.h"
#include "data/ProfileKeys.h"
#include "data/ResourceNames.h"
#include "data/TrialRecords.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/store/Prefs.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/ParkingDriver.h"
#include "race/RaceCarScript.h"
#include "race/RoutePath.h"
#include "race/TouchControls.h"

namespace game {

using engine::Log;
using engine::SceneObject;
using engine::Vector3;

namespace {

vehicle::CarController* ControllerOf(const RaceEntrant& car) {
  SceneObject* o = car.thisCarObject.get();
  return o ? o->GetComponent<vehicle::CarController>() : nullptr;
}

// A float as the log writes it: the shortest text that reads back as the same number.
std::string FloatText(float value) {
  // The shortest text of a float fits well within 32 characters. to_chars writes no terminator, so
  // the string is built from the range up to result.ptr.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void RaceManager::OnFirstRun() {
  firstRunTick_ = engine::GameTime::physicsTicks();
  // The catalog and the profile survive from the menu (or are made first by a quick start); a
  // scene built without them has no race to run.
  if (!GameData::instance || !GAME::instance) {
    Log::Error("RaceManager: no catalog or profile loaded, so no race starts in " +
               engine::Scenes::ActiveName());
    return;
  }
  GetCurrentRaceValues();
  CreateCarsAccordingToDifficulty();
  PopulateStartPositions();
  CreateUserCar();
  CreateAICars();
  SetCamera();
  StartTask("UpdatePositionsTask", UpdatePositionsTask(0.f));
  myCar = nullptr;
  for (RaceEntrant* car : raceCars)
    if (car->carType == Car::UserType::PLAYER) {
      myCar = car;
      break;
    }
  MeasureTouchRegions();
  SceneObject* ui = SceneObject::Find("RaceUI");
  raceUI = ui ? ui->GetComponent<RaceHud>() : nullptr;
  SceneObject* camera = SceneObject::Find("ChaseCamera");
  chaseCamera = camera ? camera->GetComponent<vehicle::ChaseCamera>() : nullptr;
  waypoints.clear();
  if (SceneObject* container = SceneObject::Find("Waypoints Container"))
    for (engine::Transform* child : container->transform().children())
      waypoints.emplace_back(&child->sceneObject());
  SetDefaultCamera();
  if (drawGridMarkers) ShowGridMarkers();
}

// The pedals' lines in whole pixels: where the gas pedal starts across the screen (half its
// width) and the pedals' top (a third of its height).
void RaceManager::MeasureTouchRegions() {
  // Both products are cut down to whole pixels: a screen 1920 wide with the gas pedal starting at
  // 0.5 gives a halfX of 960. Controls compares the pointer with these values.
  const engine::Rect gas = RaceTouchLayout().gas;
  halfX = static_cast<std::int32_t>(static_cast<float>(engine::Screen::width()) * gas.x);
  halfY = static_cast<std::int32_t>(static_cast<float>(engine::Screen::height()) * (gas.y + gas.height));
}

void RaceManager::OnFrame() {
  Controls();
}

void RaceManager::OnPhysicsStep() {
  NOS();
}

void RaceManager::SetPhase(RacePhase next) {
  phase_ = next;
}

bool RaceManager::released() const {
  const RacePhase p = runningPhase();
  return p == RacePhase::Racing || p == RacePhase::Finished;
}

void RaceManager::StartLights() {
  if (phase_ == RacePhase::Grid) SetPhase(RacePhase::Lights);
}

void RaceManager::Pause() {
  if (phase_ != RacePhase::Paused) {
    pausedFrom_ = phase_;
    SetPhase(RacePhase::Paused);
  }
  engine::GameTime::SetTimeScale(0.f);
}

void RaceManager::Resume() {
  if (phase_ == RacePhase::Paused) SetPhase(pausedFrom_);
  engine::GameTime::SetTimeScale(1.f);
}

std::int32_t RaceManager::raceMilliseconds() const {
  if (!released()) return 0;
  return static_cast<std::int32_t>((engine::GameTime::physicsTicks() - startTick_) * engine::Clock::kStepMs);
}

std::int32_t RaceManager::raceTimeMilliseconds() const {
  const std::int64_t now = finishTick_ >= 0 ? finishTick_ : engine::GameTime::physicsTicks();
  return static_cast<std::int32_t>((now - firstRunTick_) * engine::Clock::kStepMs);
}

void RaceManager::LapCompleted(RaceEntrant& car) {
  if (car.carType != Car::UserType::PLAYER || !released()) return;
  if (std::find(raceWinners.begin(), raceWinners.end(), &car) != raceWinners.end()) return;
  std::int32_t now = raceMilliseconds();
  std::int32_t lap = now - lapStartMs_;
  lapStartMs_ = now;
  if (fastestLapMs_ == 0 || lap < fastestLapMs_) fastestLapMs_ = lap;
}

void RaceManager::GetCurrentRaceValues() {
  levelID = engine::Prefs::GetInt(kLevelKey, 2);
  totalLaps = engine::Prefs::GetInt(kTotalLapsKey, 2);
  currentCar = GAME::instance->user.currentCarId;
  trackNumber = engine::Prefs::GetInt(kTrackNumberKey, 0);
  difficulty = engine::Prefs::GetInt(kDifficultyKey, 0);
  playerDifficulty = PlayerSettings::StoredDifficulty();
  const auto& levels = GameData::instance->levels;
  // A stored index outside the catalog would end the start-up with nothing spawned: race the
  // nearest level instead.
  const int last = static_cast<int>(levels.size()) - 1;
  if (levelID < 0 || levelID > last) {
    int clamped = std::clamp(levelID, 0, last);
    Log::Info("Stored level index " + std::to_string(levelID) +
              " is not in the catalog; racing level index " + std::to_string(clamped));
    levelID = clamped;
  }
  totalOpponentCars = levels[static_cast<std::size_t>(levelID)].opponentCars;
  if (std::optional<int> track = TrialRecords::TakeRequest()) {
    timeTrial = true;
    trackNumber = *track;
    totalOpponentCars = 0;
    totalLaps = kEndlessLaps;
    Log::Info("Time trial on track " + std::to_string(trackNumber) + ": no opponents, no end, no coins");
  }
}

void RaceManager::CreateCarsAccordingToDifficulty() {
  auto& cars = GameData::instance->cars;
  for (int id : OpponentPool(difficulty)) {
    auto it = std::find_if(cars.begin(), cars.end(), [id](const Car& c) { return c.id == id; });
    if (it != cars.end()) allAICars.push_back(&*it);
  }
}

void RaceManager::PopulateStartPositions() {
  // Without the grid object the list stays empty, and the spawning code handles that: the player
  // starts at the origin and the opponents are left out.
  if (SceneObject* grid = SceneObject::Find("StartPositions"))
    for (engine::Transform* child : grid->transform().children())
      startPositions.emplace_back(&child->sceneObject());
  Log::Info("Initializing " + std::to_string(startPositions.size()) + " Start Positions");
}

Vector3 RaceManager::GetStartingPosition() {
  if (startPositions.empty()) return {};
  // The draw serves as an index, so it must stay below the list's size.
  int i = engine::Random::Range(0, static_cast<int>(startPositions.size()));
  auto slot = startPositions.begin() + i;
  // Copied out before the erase, which invalidates the iterator. Removing the slot keeps two cars
  // from drawing the same one: five slots leave four after a draw.
  Vector3 position = (*slot)->transform().position();
  startPositions.erase(slot);
  return position;
}

SceneObject* RaceManager::SpawnCar(int id) {
  const engine::Prefab* prefab = engine::Resources::Load(CarResourceName(id));
  if (!prefab) {
    Log::Error("RaceManager: no car model " + CarResourceName(id) + ", so that car is left out of the race");
    return nullptr;
  }
  SceneObject* car = SceneObject::Clone(*prefab);
  // Takes the car to the side of the road once its race is over (RaceComplete).
  if (car && car->GetComponent<vehicle::CarController>()) car->AddComponent<vehicle::ParkingDriver>();
  return car;
}

Vector3 RaceManager::GetPoleStartingPosition() {
  SceneObject* line = SceneObject::Find("Waypoint 0");
  if (startPositions.empty() || !line) return GetStartingPosition();
  const Vector3 goal = line->transform().position();
  auto nearest = startPositions.begin();
  for (auto slot = startPositions.begin(); slot != startPositions.end(); ++slot)
    if (Vector3::Distance((*slot)->transform().position(), goal) <
        Vector3::Distance((*nearest)->transform().position(), goal))
      nearest = slot;
  Vector3 position = (*nearest)->transform().position();
  startPositions.erase(nearest);
  return position;
}

void RaceManager::CreateUserCar() {
  const Car* record = GameData::instance->GetCarById(GAME::instance->user.currentCarId);
  if (!record) return;
  SceneObject* carObject = SpawnCar(record->id);
  if (!carObject) return;
  if (startPositions.empty())
    Log::Info("Not enough start positions: the player's car starts at the scene's origin");
  carObject->transform().SetPosition(timeTrial ? GetPoleStartingPosition() : GetStartingPosition());
  playerCarObject = carObject;
  carObject->SetActive(true);
  // The race's own entrant: the catalog's record is only read, so nothing of a race outlives it.
  RaceEntrant* car = &entrants_.emplace_back(*record, Car::UserType::PLAYER);
  car->thisCarObject = carObject;
  carObject->AddComponent<RaceCarScript>()->thisCar = car;
  raceCars.push_back(car);
  myCarController = carObject->GetComponent<vehicle::CarController>();
  myCarController->inputEnabled = false;
  CreateTarget(*carObject, true);
  ApplyCarValues(*myCarController, *car);
  if (SceneObject* goal = SceneObject::Find("Waypoint 0"))
    carObject->transform().LookAt(goal->transform().position());
}

void RaceManager::CreateAICars() {
  SceneObject* goal = SceneObject::Find("Waypoint 0");
  for (int k = 0; k < totalOpponentCars; ++k) {
    if (startPositions.empty()) {
      // A grid too small for the level: race the cars that fit.
      Log::Info("Not enough start positions: " + std::to_string(totalOpponentCars - k) +
                " opponent cars left out");
      totalOpponentCars = k;
      break;
    }
    int a = engine::Random::Range(0, static_cast<int>(allAICars.size()));
    const Car& model = *allAICars[static_cast<std::size_t>(a)];
    SceneObject* carObject = SpawnCar(model.id);
    if (!carObject) continue;
    auto* controller = carObject->GetComponent<vehicle::CarController>();
    controller->inputEnabled = false;
    carObject->transform().SetPosition(GetStartingPosition());
    // How the computer drivers drive follows the level and the player's choice; every opponent
    // gets the same (mistakes are read at the release).
    const OpponentSkill skill = OpponentSkillAt(levelID, playerDifficulty);
    auto* driver = carObject->AddComponent<vehicle::AIDriver>();
    driver->mistakes = skill.mistakes;
    driver->cornerShare = skill.cornerShare;
    driver->pace = skill.pace;
    driver->power = skill.power;
    driver->grip = skill.grip;
    carObject->SetActive(true);
    RaceEntrant& record = entrants_.emplace_back(model, Car::UserType::AI);
    record.thisCarObject = carObject;
    carObject->AddComponent<RaceCarScript>()->thisCar = &record;
    if (goal) carObject->transform().LookAt(goal->transform().position());
    CreateTarget(*carObject, false);
    raceCars.push_back(&record);
    ApplyCarValues(*controller, record);
  }
}

// The marker is cloned as a child of the car with a zero local position, so it travels with the
// car. A missing marker prefab leaves the car without one and the race goes on.
void RaceManager::CreateTarget(SceneObject& carObject, bool isPlayer) {
  const engine::Prefab* prefab = engine::Resources::Load(isPlayer ? kPlayerMarkerName : kOpponentMarkerName);
  if (!prefab) return;
  SceneObject* target = SceneObject::Clone(*prefab, &carObject);
  target->transform().SetLocalPosition({0, 0, 0});
}

void RaceManager::ApplyCarValues(vehicle::CarController& controller, const RaceEntrant& car) {
  const CarTuning tuning = TuningFor(*car.car, car.carType);
  if (tuning.opponent) Log::Info("AI Car Steering");
  ApplyTuning(controller, tuning);
  if (car.carType == Car::UserType::PLAYER) currentNitroPower = tuning.nitroPower;
}

void RaceManager::SetCamera() {
  SceneObject* camera = SceneObject::Find("ChaseCamera");
  // Looks the camera up itself, because OnFirstRun calls this before it fills chaseCamera.
  auto* chase = camera ? camera->GetComponent<vehicle::ChaseCamera>() : nullptr;
  if (chase) chase->target = playerCarObject;
}

void RaceManager::SetDefaultCamera() {
  if (!chaseCamera) return;
  // Preset 0 matches the initial value of currentCamera, so the first ChangeCamera moves on to
  // preset 1.
  chaseCamera->distance = kCameraPresets[0].distance;
  chaseCamera->height = kCameraPresets[0].height;
}

void RaceManager::ChangeCamera() {
  // The index goes 0, 1, 2 and back to 0, and stays within the three presets. It advances even
  // when the scene has no chase camera.
  currentCamera = currentCamera + 1;
  if (currentCamera >= 3) currentCamera = 0;
  if (!chaseCamera) return;
  chaseCamera->distance = kCameraPresets[currentCamera].distance;
  chaseCamera->height = kCameraPresets[currentCamera].height;
}

void RaceManager::RaceComplete(RaceEntrant& car) {
  // A time trial has no finish: nothing of it reaches the career.
  if (timeTrial) return;
  if (std::find(raceWinners.begin(), raceWinners.end(), &car) != raceWinners.end()) return;
  raceWinners.push_back(&car);
  // Its race is over: the car pulls over to a spot off the racing line, clear of the cars
  // parked before it, stops there and sleeps until something hits it.
  if (SceneObject* o = car.thisCarObject.get())
    if (auto* parking = o->GetComponent<vehicle::ParkingDriver>())
      parkingSpots_.push_back(parking->ChooseSpot(parkingSpots_));
  if (auto* controller = ControllerOf(car)) controller->Park();
  if (car.carType != Car::UserType::PLAYER) return;
  finishTick_ = engine::GameTime::physicsTicks();
  SetPhase(RacePhase::Finished);
  const int n = static_cast<int>(raceWinners.size());
  // The career keeps what the race earned, in one change, before any panel shows it.
  result_ = Career::FinishRace(levelID, n, fastestLapMs_, raceTimeMilliseconds());
  if (n < 2) {
    if (raceUI) raceUI->ShowWonPanel();
    ClearFinishedLapStates();
  } else {
    // The lose panel reads the place and finds the lap state already cleared as it opens.
    myCarEndPosition = n;
    ClearFinishedLapStates();
    if (raceUI) raceUI->ShowLostPanel();
  }
}

// The player's finish clears the lap state of the cars home by then, the player's included; an
// opponent still racing keeps its count and finishes its own race (cleared, it would start its
// laps again and run a whole second race behind the panel). Leaving the race clears every car.
void RaceManager::ClearFinishedLapStates() {
  for (RaceEntrant* car : raceWinners) car->ClearLapState();
}

void RaceManager::ResetAllCars() {
  for (RaceEntrant* car : raceCars) car->ClearLapState();
}

void RaceManager::EnableAllCars() {
  SetPhase(RacePhase::Racing);
  startTick_ = engine::GameTime::physicsTicks();
  lapStartMs_ = 0;
  for (std::size_t k = 0; k < raceCars.size(); ++k)
    if (auto* controller = ControllerOf(*raceCars[k])) controller->inputEnabled = true;
  if (myCarController) myCarController->inputEnabled = true;
}

namespace {

void ReadyToLeave() {
  engine::SceneObject* o = engine::SceneObject::Find("RaceManager");
  if (RaceManager* race = o ? o->GetComponent<RaceManager>() : nullptr) race->ResetAllCars();
  engine::GameTime::SetTimeScale(1.f);
}

}  // namespace

void RaceManager::Leave(int sceneIndex) {
  ReadyToLeave();
  engine::Scenes::Load(sceneIndex);
}

void RaceManager::Leave(std::string_view sceneName) {
  ReadyToLeave();
  engine::Scenes::Load(sceneName);
}

engine::Task RaceManager::UpdatePositionsTask(float delay) {
  co_await engine::WaitSeconds(delay);
  UpdatePositions();
  StartTask("UpdatePositionsTask", UpdatePositionsTask(0.25f));
}

// How far a car has come along the stretch of route it is on: from the waypoint behind its next
// one towards that next one, measured along the stretch (the grid lies on the stretch that ends
// at the start line, so the grid's front rows lead before anyone reaches a waypoint). A car that
// has overshot a waypoint it did not count stays at the stretch's end.
float RaceManager::RouteProgress(const RaceEntrant& car) const {
  const auto n = waypoints.size();
  const SceneObject* body = car.thisCarObject.get();
  if (n < 2 || !body) return 0.f;
  const std::size_t counted = car.waypointsInCurrentLap.size();
  const std::size_t next = counted == 0 ? 0 : static_cast<std::size_t>(car.currentWaypoint + 1) % n;
  const std::size_t previous = (next + n - 1) % n;
  if (!waypoints[next] || !waypoints[previous]) return 0.f;
  const Vector3 from = waypoints[previous]->transform().position();
  const Vector3 stretch = waypoints[next]->transform().position() - from;
  const float length = stretch.Magnitude();
  if (length <= 0.f) return 0.f;
  const float along = Vector3::Dot(body->transform().position() - from, stretch) / length;
  return std::min(along, length);
}

void RaceManager::UpdatePositions() {
  struct Entry {
    RaceEntrant* car;
    float progress;
  };
  std::vector<Entry> sorted;
  sorted.reserve(raceCars.size());
  for (RaceEntrant* car : raceCars) sorted.push_back({car, RouteProgress(*car)});
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& x, const Entry& y) {
    const RaceEntrant* a = x.car;
    const RaceEntrant* b = y.car;
    if (a->currentLap != b->currentLap) return a->currentLap > b->currentLap;
    if (a->waypointsInCurrentLap.size() != b->waypointsInCurrentLap.size())
      return a->waypointsInCurrentLap.size() > b->waypointsInCurrentLap.size();
    if (x.progress != y.progress) return x.progress > y.progress;
    return a->distanceToPreviousWaypoint > b->distanceToPreviousWaypoint;
  });
  for (std::size_t k = 0; k < sorted.size(); ++k) raceCars[k] = sorted[k].car;
  currentPosition = 0;
  for (std::size_t k = 0; k < raceCars.size(); ++k)
    if (raceCars[k]->carType == Car::UserType::PLAYER) {
      currentPosition = static_cast<std::int32_t>(k) + 1;
      break;
    }
}

void RaceManager::Controls() {
  vehicle::CarController* car = myCarController.get();
  if (!car) return;
  if (const PlayerSettings* player = PlayerSettings::current()) {
    controls.tilt.fullLockDegrees = static_cast<float>(player->tiltFullLock);
    controls.tilt.deadZoneDegrees = static_cast<float>(player->tiltDeadZone);
    controls.steeringButtons = player->steeringButtons;
  }
  controls.Drive(engine::Input::state(), engine::GameTime::unscaledDeltaTime(), {halfX, halfY},
                 engine::Screen::width(), engine::Screen::height(), *car);
}

void RaceManager::ResetCar() {
  if (!myCar || !myCar->thisCarObject) return;
  engine::Transform& car = myCar->thisCarObject->transform();
  const int n = myCar->currentWaypoint;
  SceneObject* at = SceneObject::Find("Waypoint " + std::to_string(n));
  int next = n + 1 < static_cast<int>(waypoints.size()) ? n + 1 : 0;
  SceneObject* ahead = SceneObject::Find("Waypoint " + std::to_string(next));
  // A track missing the waypoint only gets the lift below, where the car stands.
  if (at && (n >= 1 || !OnTheRoad(*myCar->thisCarObject))) {
    car.SetPosition(at->transform().position());
    if (ahead) car.LookAt(ahead->transform().position());
  } else if (at) {
    FaceAlongTheRoute(car, at->transform().position(),
                      ahead ? ahead->transform().position() : car.position());
  }
  engine::Transform& lifted = myCarController ? myCarController->transform() : car;
  lifted.SetPosition(ClearOfParkedCars(lifted.position()) + Vector3(0, 3, 0));
}

// Where a reset may put the player's car: the place itself when no parked car stands within
// kParkedClear of it, else the first point of the racing line from the nearest one on that is
// clear of every parked car (parked cars stand off the line, so one is near).
Vector3 RaceManager::ClearOfParkedCars(Vector3 at) const {
  std::vector<Vector3> parked;
  for (const RaceEntrant* car : raceCars) {
    const vehicle::CarController* controller = car && car != myCar ? ControllerOf(*car) : nullptr;
    if (controller && controller->parked()) parked.push_back(controller->transform().position());
  }
  auto clear = [&](Vector3 p) {
    for (const Vector3& other : parked)
      if (Vector3(p.x - other.x, 0.f, p.z - other.z).Magnitude() < kParkedClear) return false;
    return true;
  };
  if (clear(at)) return at;
  const std::vector<Vector3> line = ChildPositionsOf("AIRoute");
  if (line.empty()) return at;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    if (Vector3::Distance(line[i], at) < Vector3::Distance(line[nearest], at)) nearest = i;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const Vector3 p = line[(nearest + k) % line.size()];
    if (clear(p)) return p + Vector3(0, kWaypointLiftForReset, 0);
  }
  return at;
}

// A car on the road before the first waypoint stays where it is but turns to face along the
// route (the way to waypoint 0, or from it to the next once level with it), upright: a car
// reset there while facing the wrong way stayed facing the wrong way.
void RaceManager::FaceAlongTheRoute(engine::Transform& car, Vector3 first, Vector3 second) {
  auto flat = [](Vector3 v) { return Vector3(v.x, 0.f, v.z); };
  Vector3 along = flat(second - first);
  Vector3 to = flat(first - car.position());
  Vector3 way = to.Magnitude() > 5.f && Vector3::Dot(to, along) >= 0.f ? to : along;
  if (way.SqrMagnitude() < 1e-6f) return;
  car.LookAt(car.position() + way.Normalized());
}

// Whether the car stands on its wheels with the track's static ground just under it; without
// physics nobody can tell the ground, and a car the right way up counts as on the road.
bool RaceManager::OnTheRoad(const SceneObject& car) {
  // The upward component of the car's up axis is the cosine of its tilt, so 0.5 rejects a car
  // leaning more than 60 degrees.
  if (car.transform().up().y < 0.5f) return false;
  if (!engine::Physics::isInstalled()) return true;
  engine::RaycastHit hit;
  // Starting half a unit up keeps the ray from beginning under the surface; its length of 3 then
  // reaches 2.5 units below the car's position. A hit on something with a rigid body, such as
  // another car, does not count as road.
  const Vector3 from = car.transform().position() + Vector3(0, 0.5f, 0);
  return engine::Physics::Raycast(from, Vector3::Down(), 3.f, &hit, car.GetComponent<engine::RigidBody>()) &&
         !hit.rigidBody;
}

void RaceManager::NOS() {
  if (!raceUI || !raceUI->isNOSOn) return;
  Log::Info("Adding nitro power of " + FloatText(currentNitroPower));
  SceneObject* car = myCarController ? &myCarController->sceneObject() : nullptr;
  auto* body = car ? car->GetComponent<engine::RigidBody>() : nullptr;
  // Pushes along the car's own forward axis, once per physics step. The total grows with the
  // number of steps, so calling this per frame would tie the boost to the frame rate.
  if (body) body->AddRelativeForce({0, 0, currentNitroPower}, engine::ForceMode::Impulse);
}

// Switches the flame alone; the push depends on the HUD's isNOSOn. A car model without the child
// simply shows no flame.
void RaceManager::NOSOn() {
  if (!myCarController) return;
  if (engine::Transform* flame = myCarController->transform().Find("NOS"))
    flame->sceneObject().SetActive(true);
}

void RaceManager::NOSOff() {
  if (!myCarController) return;
  if (engine::Transform* flame = myCarController->transform().Find("NOS"))
    flame->sceneObject().SetActive(false);
}

std::vector<RaceManager::GridMarker> RaceManager::GridMarkers() {
  std::vector<GridMarker> markers;
  // Reads the grid object's children and not startPositions, which has already lost the slots
  // drawn by the cars.
  SceneObject* grid = SceneObject::Find("StartPositions");
  if (!grid) return markers;
  for (engine::Transform* slot : grid->transform().children())
    markers.push_back({slot->position(), 2.f, engine::Color(0.2f, 0.2f, 0.2f, 0.5f)});
  // A second pass puts the red markers after the grey ones: three slots give grey at indexes 0 to
  // 2 and red at 3 to 5.
  for (engine::Transform* slot : grid->transform().children())
    markers.push_back({slot->position(), 0.2f, engine::Color(1.f, 0.f, 0.f, 1.f)});
  return markers;
}

// The developers' view of the grid: the markers as see-through spheres with no collider.
void RaceManager::ShowGridMarkers() {
  // A common parent keeps the markers together in the scene, apart from the grid slots they mark.
  SceneObject* holder = SceneObject::Create("GridMarkers");
  for (const GridMarker& m : GridMarkers()) {
    auto material = engine::Material::Create(m.color);
    // Follows the marker's alpha: the grey spheres at 0.5 are drawn see-through, so the solid red
    // ones inside them remain visible.
    material->transparent = m.color.a < 1.f;
    material->unlit = true;
    SceneObject* o = SceneObject::Create("Marker", holder);
    o->transform().SetPosition(m.center);
    o->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(engine::meshes::Sphere(m.radius)), material);
  }
}

}  // namespace game
