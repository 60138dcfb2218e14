// Whole headless races, no window: from the start-up sequence to the last car's finish, with the
// player's car on the virtual player. Prints simulated race seconds per wall second on one core
// and the time of one frame split into physics, AI, race logic and the rest.
//
//   build/bench/nc_bench_race                       # LEVEL 50 and LEVEL 1, 3 seeds each
//   build/bench/nc_bench_race --level 0 --seeds 20  # one level, more seeds
//   build/bench/nc_bench_race --car 3 --level 5 --first-seed 7 --seeds 1 --verbose
//
// --verbose prints each race: the player's place and time, the finishing order as spawn index @
// seconds to the hundredth (0 is the player), how often the virtual player tapped reset, and the
// wall time per simulated car-second while the whole field raced (start to the first finish; the
// physics steps at 50 Hz).
// --grip sets the sideways acceleration the virtual player corners with, for tuning it.
// --seconds S runs each race for S seconds of race (at most 1200), finished or not (the cars
// that have finished stand parked): a fixed stretch of race to time whole processes by (`time nc_bench_race
// --level 49 --seeds 1 --seconds 300`).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/vehicle/AIDriver.h"
#include "support/RaceRun.h"

namespace {

using Clock = std::chrono::steady_clock;

double Now() {
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Where one frame's time goes, in seconds, summed over a race.
struct Split {
  double physics = 0, ai = 0, logic = 0, total = 0;
  double mark = 0;  // the last stopwatch reading
};
Split* g_split = nullptr;
float g_grip = 0;          // the virtual player's cornering, when set on the command line
float g_seconds = 1200.f;  // where a race is stopped, finished or not
bool g_fixed = false;      // --seconds given: run that long even after every car has finished

// Stopwatches put in the engine's system order on either side of the physics back end. A fixed
// step runs every component's physics hook (car controllers, AI drivers, nitro), then the systems
// in order: so "before" ends the hooks and "after" ends the simulation step with its triggers.
// "Before" is also the first to draw, which ends the race logic.
class BeforePhysics : public engine::EngineSystem {
 public:
  engine::SystemOrder order() const override { return engine::SystemOrder::Window; }
  void FixedStep(float) override {
    double t = Now();
    g_split->physics += t - g_split->mark;  // the hooks; the AI drivers' share is moved out below
    g_split->mark = t;
  }
  void Draw() override {
    double t = Now();
    g_split->logic += t - g_split->mark;  // first runs, frame hooks, timed tasks, late frame
  }
};
class AfterPhysics : public engine::EngineSystem {
 public:
  engine::SystemOrder order() const override { return engine::SystemOrder::Physics; }
  void FixedStep(float) override {
    double t = Now();
    g_split->physics += t - g_split->mark;
    g_split->mark = t;
  }
};

// Last of the systems: after every input system, the virtual player and the UI included (their
// time counts as the rest), the race logic starts here.
class InputDone : public engine::EngineSystem {
 public:
  void PollInput() override { g_split->mark = Now(); }
};

// The AI driver with a stopwatch round its physics hook.
class TimedAIDriver : public vehicle::AIDriver {
 protected:
  void OnPhysicsStep() override {
    double t = Now();
    AIDriver::OnPhysicsStep();
    double spent = Now() - t;
    g_split->ai += spent;
    g_split->physics -= spent;
  }
};

void SwapInTimedDrivers() {
  for (vehicle::AIDriver* driver : engine::SceneObject::FindAll<vehicle::AIDriver>()) {
    if (dynamic_cast<TimedAIDriver*>(driver)) continue;
    engine::SceneObject& car = driver->sceneObject();
    float mistakes = driver->mistakes;  // what the race gave this opponent
    car.DestroyComponent(driver);
    car.AddComponent<TimedAIDriver>()->mistakes = mistakes;
  }
}

struct Outcome {
  bool complete = false;
  int place = 0;
  float playerTime = 0, lastTime = 0;
  double wall = 0;
  double frames = 0;
  double fieldWall = 0;  // the race loop's wall seconds until the first car finished
  float fieldTime = 0;   // race seconds until then
  Split split;
  std::string order;
  int resets = 0;
  int giveWays = 0;  // the opponents' lifts off a car they pushed across their path
  std::size_t cars = 0;
};

Outcome RunRace(int level, int car, std::uint64_t seed) {
  Outcome o;
  g_split = &o.split;
  testing_support::RaceRun run(
      level, car, seed, [](engine::Engine& e) { e.AddSystem(std::make_unique<BeforePhysics>()); },
      [](engine::Engine& e) { e.AddSystem(std::make_unique<AfterPhysics>()); });
  if (!run.error.empty()) {
    std::fprintf(stderr, "nc_bench_race: %s\n", run.error.c_str());
    std::exit(2);
  }
  if (g_grip > 0) run.pilot->cornerGrip = g_grip;
  run.engine.AddSystem(std::make_unique<InputDone>());
  double start = Now();
  run.Frame();  // the start-up sequence spawns the field
  SwapInTimedDrivers();
  while (run.time < g_seconds &&
         (g_fixed || !(run.finishes.size() == run.spawnOrder.size() && !run.spawnOrder.empty()))) {
    g_split->mark = Now();
    double t = g_split->mark;
    run.Frame();
    o.split.total += Now() - t;
    ++o.frames;
    if (o.fieldWall == 0 && !run.finishes.empty()) o.fieldWall = Now() - start, o.fieldTime = run.time;
  }
  o.wall = Now() - start;
  o.complete = !run.spawnOrder.empty() && run.finishes.size() == run.spawnOrder.size();
  o.place = run.playerPlace();
  o.playerTime = run.playerTime();
  o.lastTime = run.time;
  o.resets = run.pilot->resets();
  for (vehicle::AIDriver* driver : engine::SceneObject::FindAll<vehicle::AIDriver>())
    o.giveWays += driver->giveWays();
  o.cars = run.spawnOrder.size();
  for (const auto& f : run.finishes) {
    if (!o.order.empty()) o.order += ' ';
    char at[32];
    std::snprintf(at, sizeof at, "%d@%.2f", f.car, static_cast<double>(f.time));
    o.order += at;
  }
  return o;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void RunLevel(int level, int car, std::uint64_t firstSeed, int seeds, bool verbose) {
  std::vector<double> ratio, physics, ai, logic, rest;
  int wins = 0, complete = 0;
  for (int s = 0; s < seeds; ++s) {
    Outcome o = RunRace(level, car, firstSeed + static_cast<std::uint64_t>(s));
    wins += o.place == 1;
    complete += o.complete;
    ratio.push_back(o.lastTime / o.wall);
    const double us = 1e6 / o.frames;
    physics.push_back(o.split.physics * us);
    ai.push_back(o.split.ai * us);
    logic.push_back(o.split.logic * us);
    rest.push_back((o.split.total - o.split.physics - o.split.ai - o.split.logic) * us);
    if (verbose)
      std::printf(
          "  seed %llu: player %d%s, %.2f s; all finished %s at %.1f s; order %s; %.0f x real time, %d "
          "resets, %d give-ways; the whole field (%zu cars) for %.1f s at %.4f ms per car-second\n",
          static_cast<unsigned long long>(firstSeed + static_cast<std::uint64_t>(s)), o.place,
          o.place == 1 ? " (won)" : "", o.playerTime, o.complete ? "yes" : "NO", o.lastTime, o.order.c_str(),
          ratio.back(), o.resets, o.giveWays, o.cars, static_cast<double>(o.fieldTime),
          o.fieldTime > 0
              ? 1e3 * o.fieldWall / (static_cast<double>(o.fieldTime) * static_cast<double>(o.cars))
              : 0.0);
  }
  std::printf(
      "LEVEL %d, car %d: won %d of %d, %d complete; median %.0f race s per wall s; frame us: "
      "physics %.1f, AI %.1f, race logic %.1f, rest %.1f\n",
      level + 1, car, wins, seeds, complete, Median(ratio), Median(physics), Median(ai), Median(logic),
      Median(rest));
}

}  // namespace

int main(int argc, char** argv) {
  int level = -1, car = 0, seeds = 3;
  std::uint64_t firstSeed = 1;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (a == "--level")
      level = next();
    else if (a == "--car")
      car = next();
    else if (a == "--seeds")
      seeds = next();
    else if (a == "--first-seed")
      firstSeed = static_cast<std::uint64_t>(next());
    else if (a == "--verbose")
      verbose = true;
    else if (a == "--grip")
      g_grip = i + 1 < argc ? static_cast<float>(std::atof(argv[++i])) : 0.f;
    else if (a == "--seconds")
      g_seconds = std::clamp(static_cast<float>(next()), 1.f, 1200.f), g_fixed = true;
    else {
      std::fprintf(stderr,
                   "usage: nc_bench_race [--level INDEX] [--car ID] [--seeds N] [--first-seed S] [--grip "
                   "M/S2] [--seconds S] [--verbose]\n");
      return 2;
    }
  }
  if (level >= 0) {
    RunLevel(level, car, firstSeed, seeds, verbose);
  } else {
    RunLevel(49, car, firstSeed, seeds, verbose);
    RunLevel(0, car, firstSeed, seeds, verbose);
  }
  return 0;
}
