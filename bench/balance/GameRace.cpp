/*
 * Drives one race through the game's own scene and turns it into plain results. The setup is
 * applied in two stages: the pilot's mode and the stored difficulty before the first frame, the
 * opponents' overrides after it, once their drivers exist. The frame loop then notes the release
 * and waits for the player's finish and a rival's. Times are kept on the run's clock throughout
 * and shifted to the release only when the result is filled in.
 */
#include "balance/GameRace.h"

#include <algorithm>
#include <cmath>

#include "data/OpponentMistakes.h"
#include "data/ProfileKeys.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/store/Prefs.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "support/RaceRun.h"

namespace lab {

namespace {

constexpr float kMarginWait = 60.f;  // how long the race runs on after the player's finish

// Counts a car's crossings of the start line. The race clears every car's lap count when the
// player finishes, so an opponent's own finish after the player's is its (laps + 1)-th crossing:
// the grid stands behind the line.
class LineWatcher : public engine::Component {
 public:
  int crossings = 0;
  const float* clock = nullptr;
  float lastCrossing = -1.f;

 protected:
  // Reads the time through `clock`, so the pointer must be set before the next frame runs and must
  // outlive the component.
  void OnTriggerEntered(const engine::Collider& other) override {
    if (other.sceneObject().name() != "Waypoint 0") return;
    ++crossings;
    lastCrossing = *clock;
  }
};

bool Released(const testing_support::RaceRun& run) {
  game::RaceManager* race = run.race();
  return race && race->myCarController && race->myCarController->inputEnabled;
}

// Entry 0 of the spawn order is the player. Cars that never finished keep the defaults, time -1
// and place 0.
void Record(const testing_support::RaceRun& run, float release, RaceRun& out) {
  out.cars = std::min(static_cast<int>(run.spawnOrder.size()), kMaxCars);
  for (int i = 0; i < out.cars; ++i) {
    CarRun& car = out.car[static_cast<std::size_t>(i)];
    const game::RaceEntrant* record = run.spawnOrder[static_cast<std::size_t>(i)];
    car.model = record->car->id;
    car.player = i == 0;
    if (engine::SceneObject* object = record->thisCarObject.get())
      if (auto* driver = object->GetComponent<vehicle::AIDriver>()) car.recoveries = driver->recoveries();
  }
  // The player's count comes from the pilot's resets, replacing whatever the loop stored for car
  // 0.
  if (out.cars > 0) out.car[0].recoveries = run.pilot ? run.pilot->resets() : 0;
  for (std::size_t k = 0; k < run.finishes.size(); ++k) {
    const auto& f = run.finishes[k];
    if (f.car >= out.cars) continue;
    CarRun& car = out.car[static_cast<std::size_t>(f.car)];
    // With the release at 4 s, a finish at 130 s is stored as 126 s.
    car.finishTime = f.time - release;
    car.place = static_cast<int>(k) + 1;
  }
}

}  // namespace

RaceRun RunGameRace(const GameRaceSetup& setup) {
  RaceRun out;
  testing_support::RaceRun run(setup.level, setup.playerCar, setup.seed);
  if (!run.error.empty()) return out;
  app::Autopilot::Mode mode = app::Autopilot::Mode::On;
  app::Autopilot::ParseMode(setup.skill, mode);
  run.pilot->SetMode(mode);
  // As the settings panel stores the choice; the race reads it at its start-up.
  engine::Prefs::SetString(game::kPlayerDifficultyKey, setup.difficulty);
  run.Frame();  // the race's start-up spawns the field
  if (!run.race() || run.spawnOrder.empty()) return out;
  std::vector<LineWatcher*> watchers;
  for (vehicle::AIDriver* driver : engine::SceneObject::FindAll<vehicle::AIDriver>()) {
    // NaN compares unequal even to itself, so only isnan can tell that no slack was given.
    if (!std::isnan(setup.slack)) {
      game::OpponentSkill skill = game::SkillForSlack(setup.slack);
      driver->mistakes = skill.mistakes;
      driver->cornerShare = skill.cornerShare;
      driver->pace = skill.pace;
      driver->power = skill.power;
      driver->grip = skill.grip;
    }
    // Comes after the slack so that an explicit amount wins over the one the slack implies.
    if (setup.mistakes >= 0.f) driver->mistakes = setup.mistakes;
    auto* watcher = driver->sceneObject().AddComponent<LineWatcher>();
    watcher->clock = &run.time;
    watchers.push_back(watcher);
  }
  const int laps = run.race()->totalLaps;
  float release = -1.f, stopAt = setup.timeLimit, nextHome = 1e9f;
  while (run.time < stopAt) {
    run.Frame();
    if (release < 0.f && Released(run)) release = run.time;
    if (run.playerPlace() == 0) continue;
    bool rivalHome =
        std::any_of(run.finishes.begin(), run.finishes.end(), [](const auto& f) { return f.car != 0; });
    // In a race of 2 laps the third crossing counts, provided it came no earlier than the player's
    // finish.
    for (LineWatcher* w : watchers)
      if (w->crossings > laps && w->lastCrossing >= run.playerTime())
        nextHome = std::min(nextHome, w->lastCrossing);
    if (rivalHome || nextHome < 1e9f) break;
    // A finish at 130 s moves the stop to 190 s, never past the time limit.
    stopAt = std::min(stopAt, run.playerTime() + kMarginWait);
  }
  // If no release was seen, 0 is used, since -1 would lengthen the times by a second.
  Record(run, std::max(release, 0.f), out);
  if (nextHome < 1e9f) out.nextHome = nextHome - std::max(release, 0.f);
  out.raceSeconds = run.time - std::max(release, 0.f);
  out.ok = true;
  return out;
}

}  // namespace lab
