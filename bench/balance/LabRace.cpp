/*
 * Runs the lab's own race: it loads a track scene, spawns the field on the grid, holds it for the
 * lights, then steps the engine at a fixed rate until enough cars are home. LapCounter components
 * write laps into the run's records as cars touch waypoints, and after each step Race reads those
 * records to find finishers and stalls. Racer i and record i belong to the same car throughout.
 */
#include "balance/LabRace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/TrackScene.h"
#include "data/CarTuning.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

namespace lab {

namespace {

using vehicle::AIDriver;
using vehicle::CarController;

constexpr float kStep = engine::Clock::kStepSeconds;
constexpr float kLightsSeconds = 4.f;  // the start lights hold the field this long
constexpr float kMarginWait = 60.f;    // how long the race runs on after the player's finish
constexpr float kStallProgress = 2.f;  // metres along the route that count as getting anywhere

// Counts a car's waypoints and laps as the race does: waypoint 0 at any time, otherwise only the
// next one; a lap when waypoint 0 is met with every waypoint of the lap counted.
class LapCounter : public engine::Component {
 public:
  // The run and clock are borrowed from the Race and set after spawning; until run is set,
  // contacts are ignored.
  CarRun* run = nullptr;
  int waypoints = 0;
  int laps = 0;
  const float* clock = nullptr;

 protected:
  void OnTriggerEntered(const engine::Collider& other) override {
    if (!run || !other.sceneObject().CompareTag("waypoint")) return;
    const std::string& name = other.sceneObject().name();
    // The number is read from the name after its first space, so a waypoint's name must have the
    // form "Waypoint 12"; stoi throws when no number follows.
    int number = std::stoi(name.substr(name.find(' ') + 1));
    // A car that last counted waypoint 4 may count 5 or 0 next. Touching 6, or 4 again, adds to
    // the skipped count and leaves the progress alone.
    if (number != last_ + 1 && number != 0) {
      ++run->skippedWaypoints;
      return;
    }
    // With four waypoints, the first touch of 0 finds nothing counted and only opens the lap.
    // Waypoints 1, 2 and 3 bring the count to four, so the next touch of 0 closes it. Laps beyond
    // the race's length are not counted.
    if (number == 0 && counted_ == waypoints && run->lapsDone < laps) {
      // Laps past the array's end all write its last slot, while lapsDone goes on counting.
      run->lapEnds[static_cast<std::size_t>(std::min(run->lapsDone, kMaxLaps - 1))] = *clock;
      ++run->lapsDone;
    }
    // Waypoint 0 restarts the count even when the lap was incomplete, then counts as the first of
    // the new lap.
    if (number == 0) counted_ = 0;
    ++counted_;
    last_ = number;
  }

 private:
  int last_ = -1;
  int counted_ = 0;
};

// A car on the track and what Watch remembers about it between steps. The pointers are borrowed
// from the scene and are valid only while the engine holds it.
struct Racer {
  engine::SceneObject* object = nullptr;
  CarController* controller = nullptr;
  AIDriver* driver = nullptr;
  LapCounter* counter = nullptr;
  float backOut = 0.f;
  float stall = 0.f;
  float lastProgress = 0.f;
  engine::Vector3 lastPosition;
  int track = 0;
  bool reportedUnder = false;
  engine::Vector3 history[250];
  int historyAt = 0;
};

// Takes a random grid slot and removes it from the list, so no two cars start in the same place.
// The list must not be empty.
engine::Vector3 DrawSlot(std::vector<engine::Transform*>& slots) {
  int i = engine::Random::Range(0, static_cast<int>(slots.size()));
  engine::Vector3 p = slots[static_cast<std::size_t>(i)]->position();
  slots.erase(slots.begin() + i);
  return p;
}

Racer Spawn(int model, bool player, engine::Vector3 at, float mistakes) {
  Racer r;
  r.object = engine::SceneObject::Clone(*engine::Resources::Load(game::CarResourceName(model)));
  r.object->transform().SetPosition(at);
  // The car is turned after it is placed, since the direction to the first waypoint depends on its
  // slot.
  r.object->transform().LookAt(engine::SceneObject::Find("Waypoint 0")->transform().position());
  r.controller = r.object->GetComponent<CarController>();
  // Input stays off until Run releases the field after the lights.
  r.controller->inputEnabled = false;
  r.driver = r.object->AddComponent<AIDriver>();
  // The computer driver in the player's car makes no mistakes, but the car gets the player's
  // tuning below.
  r.driver->mistakes = player ? 0.f : mistakes;
  const game::Car& car = *game::GameData::instance->GetCarById(model);
  game::ApplyTuning(*r.controller,
                    game::TuningFor(car, player ? game::Car::UserType::PLAYER : game::Car::UserType::AI));
  r.counter = r.object->AddComponent<LapCounter>();
  return r;
}

// Where a car was put back on the route, for finding the places where cars come to grief.
void ReportRescue(const Racer& r, const CarRun& run) {
  if (!std::getenv("LAB_DEBUG")) return;
  std::fprintf(stderr, "track %d: car %d put back on the route at %.0f m, from (%.1f, %.1f, %.1f)\n", r.track,
               run.model, r.driver->distanceDriven(), r.lastPosition.x, r.lastPosition.y, r.lastPosition.z);
}

// Updates a car's longest spell of reversing and of getting nowhere. It must run once per step,
// because each call adds one step's time.
void Watch(Racer& r, CarRun& run) {
  r.backOut = r.driver->isBackingOut() ? r.backOut + kStep : 0.f;
  run.longestBackOut = std::max(run.longestBackOut, r.backOut);
  if (r.driver->recoveries() != run.recoveries) {
    // Put back on the route: it starts again from where it stands now.
    ReportRescue(r, run);
    run.recoveries = r.driver->recoveries();
    r.stall = 0.f;
    r.lastProgress = r.driver->distanceDriven();
  }
  // A stall ends only after more than 2 m of progress from the last mark. A car creeping at 0.5
  // m/s thus shows stalls of about 4 s, not an endless one.
  if (r.driver->distanceDriven() > r.lastProgress + kStallProgress) {
    r.lastProgress = r.driver->distanceDriven();
    r.stall = 0.f;
  } else if (run.finishTime < 0.f) {
    r.stall += kStep;
    run.longestStall = std::max(run.longestStall, r.stall);
  }
  // Stored last, so that a rescue noticed in the next step is reported with the place the car was
  // taken from.
  r.lastPosition = r.object->transform().position();
}

// Owns the engine and the results of one race. The lap counters point at its clock and records, so
// it must not be copied or moved once the field is spawned.
class Race {
 public:
  explicit Race(const RaceSetup& setup) : setup_(setup), engine_(setup.seed) {
    engine::Log::SetEcho(false);
    engine::InstallPhysics(engine_);
    engine_.SetStore(std::make_unique<engine::MemoryStore>());
    content::RegisterAll(engine_);
    content::CreateSurvivors();
    // An empty hook takes the place of the race's usual start-up, leaving the field to SpawnField.
    content::SetRaceLoaderHook([](engine::SceneObject&) {});
  }
  // The hook and the log echo are set through static calls and would otherwise outlast this race.
  ~Race() {
    content::SetRaceLoaderHook(nullptr);
    engine::Log::SetEcho(true);
  }

  RaceRun Run() {
    // A missing scene, grid or first waypoint, or an empty field, returns the run before ok is
    // set.
    if (!engine_.LoadScene(game::TrackSceneName(setup_.track)) || !SpawnField()) return run_;
    run_.ok = true;
    // The clock is not advanced here, so race times start at the release.
    Steps(static_cast<int>(kLightsSeconds / kStep));
    for (Racer& r : racers_) r.controller->inputEnabled = true;
    float stopAt = setup_.timeLimit;
    while (clock_ < stopAt) {
      Steps(1);
      // Lap ends are stamped within the step, before this addition, and finish times after it, so
      // a last lap end can read one step less than the finish.
      clock_ += kStep;
      // Finish must stay first in the condition, because it also watches the cars and records
      // finishers in races that run to the last car. Without a player it returns false, and the
      // race ends at the time limit or when all are in.
      if (Finish() && !setup_.runToLastCar) stopAt = std::min(stopAt, PlayerDoneAt());
      if (AllDone()) break;
    }
    run_.raceSeconds = clock_;
    return run_;
  }

 private:
  bool SpawnField() {
    engine::SceneObject* grid = engine::SceneObject::Find("StartPositions");
    if (!grid || !engine::SceneObject::Find("Waypoint 0")) return false;
    std::vector<engine::Transform*> slots = grid->transform().children();
    int waypoints = engine::SceneObject::Find("Waypoints Container")->transform().childCount();
    // The player draws first, so a small grid leaves out opponents, and its record is number 0. A
    // negative car id means a race without a player.
    if (setup_.playerCar >= 0) Add(setup_.playerCar, true, slots);
    for (int k = 0; k < setup_.opponents && !slots.empty() && run_.cars < kMaxCars; ++k) {
      // Each opponent is drawn afresh, so a model may appear more than once.
      int a = engine::Random::Range(0, static_cast<int>(setup_.opponentPool.size()));
      Add(setup_.opponentPool[static_cast<std::size_t>(a)], false, slots);
    }
    for (std::size_t i = 0; i < racers_.size(); ++i) {
      racers_[i].counter->run = &run_.car[i];
      racers_[i].counter->waypoints = waypoints;
      racers_[i].counter->laps = setup_.laps;
      racers_[i].counter->clock = &clock_;
    }
    return !racers_.empty();
  }

  void Add(int model, bool player, std::vector<engine::Transform*>& slots) {
    if (slots.empty()) return;
    racers_.push_back(Spawn(model, player, DrawSlot(slots), setup_.mistakes));
    racers_.back().track = setup_.track;
    CarRun& run = run_.car[static_cast<std::size_t>(run_.cars++)];
    run.model = model;
    run.player = player;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kStep);
  }

  // Records new finishers, who stop racing as they would in the race; true once the player is in.
  bool Finish() {
    for (std::size_t i = 0; i < racers_.size(); ++i) {
      CarRun& run = run_.car[i];
      Watch(racers_[i], run);
      if (run.finishTime < 0.f && run.lapsDone >= setup_.laps) {
        run.finishTime = clock_;
        // Cars that finish in the same step are placed in spawning order, which puts the player
        // ahead.
        run.place = ++finished_;
        racers_[i].controller->inputEnabled = false;
      }
    }
    const CarRun* player = run_.Player();
    return player && player->finishTime >= 0.f;
  }

  // The race stops once the player and one opponent are in, or a while after the player.
  float PlayerDoneAt() const {
    // Called only once Finish has returned true, so the player exists and has a finish time.
    // Returning the present clock ends the loop at once.
    const CarRun* player = run_.Player();
    if (run_.BestOpponent() || run_.cars == 1) return clock_;
    return player->finishTime + kMarginWait;
  }

  bool AllDone() const {
    for (int i = 0; i < run_.cars; ++i)
      if (run_.car[static_cast<std::size_t>(i)].finishTime < 0.f) return false;
    return true;
  }

  RaceSetup setup_;
  engine::Engine engine_;
  std::vector<Racer> racers_;
  RaceRun run_;
  float clock_ = 0.f;
  int finished_ = 0;
};

}  // namespace

// Returns the opponent with the earliest finish, or null while none is home. The pointer leads
// into this run and is valid only as long as it is.
const CarRun* RaceRun::BestOpponent() const {
  const CarRun* best = nullptr;
  for (int i = 0; i < cars; ++i) {
    const CarRun& c = car[static_cast<std::size_t>(i)];
    if (!c.player && c.finishTime >= 0.f && (!best || c.finishTime < best->finishTime)) best = &c;
  }
  return best;
}

RaceRun RunRace(const RaceSetup& setup) {
  Race race(setup);
  return race.Run();
}

}  // namespace lab
