// How a person holding a phone gets on with the handling: the virtual player's human mode
// (late sight, ten decisions a second, a hand that turns the phone only so fast and shakes, a
// finger that stays put) against its flawless mode, in the same car on the same seeds. Prints a
// row per track (the first catalog level on it): races finished, resets, wins, and the median lap
// time of each mode with their ratio; then LEVEL 1 in car 0.
//
//   build/bench/nc_bench_human                    # every track, car 0, 20 seeds, 4 workers
//   build/bench/nc_bench_human --tracks 0,3 --seeds 5 --car 2 --workers 8
//   build/bench/nc_bench_human --hand 0,-1,-1,-1,-1   # the same hand without the reaction time
//
// What a person should manage: LEVEL 1 finished on every seed without a reset, won on at least
// 70 % of them, and laps on every track within 115 % of the flawless mode's.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "balance/WorkerPool.h"
#include "data/GameData.h"
#include "support/RaceRun.h"

namespace {

constexpr int kMaxLaps = 8;
constexpr float kGiveUpSeconds = 900.f;

// One race's result, as a plain value a worker process writes back.
struct Result {
  int finished, place, resets, laps;
  float lapTimes[kMaxLaps];
};

// The hand's limits, when changed on the command line to see what each one costs.
struct HandLimits {
  float reaction = -1, decision = -1, rate = -1, shake = -1, hold = -1;
};
HandLimits g_limits;

void Limit(app::HumanHand& hand) {
  if (g_limits.reaction >= 0) hand.reactionSeconds = g_limits.reaction;
  if (g_limits.decision >= 0) hand.decisionSeconds = g_limits.decision;
  if (g_limits.rate >= 0) hand.tiltRate = g_limits.rate;
  if (g_limits.shake >= 0) hand.shake = g_limits.shake;
  if (g_limits.hold >= 0) hand.pedalHoldSeconds = g_limits.hold;
}

struct Job {
  int level, car;
  bool human;
  std::uint64_t seed;
};

Result Race(const Job& job) {
  Result r{};
  testing_support::RaceRun run(job.level, job.car, job.seed);
  if (!run.error.empty()) {
    std::fprintf(stderr, "nc_bench_human: %s\n", run.error.c_str());
    std::exit(2);
  }
  if (job.human) {
    run.pilot->SetMode(app::Autopilot::Mode::Human);
    Limit(run.pilot->hand());
  }
  std::vector<float> marks;  // the release, then each lap's end
  int lap = 0;
  while (run.time < kGiveUpSeconds && run.playerPlace() == 0) {
    run.Frame();
    game::RaceManager* race = run.race();
    if (!race || !race->myCar || !race->myCarController) continue;
    if (marks.empty() && race->myCarController->inputEnabled) marks.push_back(run.time);
    if (!marks.empty() && race->myCar->currentLap > lap) {
      lap = race->myCar->currentLap;
      marks.push_back(run.time);
    }
  }
  r.place = run.playerPlace();
  r.finished = r.place > 0;
  r.resets = run.pilot->resets();
  // The finish clears the lap count, so the last lap may end only with the finish itself.
  if (r.finished && !marks.empty() && run.playerTime() > marks.back() + 1.f)
    marks.push_back(run.playerTime());
  for (std::size_t k = 1; k < marks.size() && r.laps < kMaxLaps; ++k)
    r.lapTimes[r.laps++] = marks[k] - marks[k - 1];
  return r;
}

float Median(std::vector<float> v) {
  if (v.empty()) return 0.f;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Summary {
  int races = 0, finished = 0, clean = 0, resets = 0, wins = 0;
  std::vector<float> laps;
};

Summary Sum(const std::vector<Result>& results, std::size_t from, int seeds) {
  Summary s;
  for (int k = 0; k < seeds; ++k) {
    const Result& r = results[from + static_cast<std::size_t>(k)];
    ++s.races;
    s.finished += r.finished;
    s.clean += r.finished && r.resets == 0;
    s.resets += r.resets;
    s.wins += r.place == 1;
    for (int l = 0; l < r.laps; ++l) s.laps.push_back(r.lapTimes[l]);
  }
  return s;
}

void PrintRow(const char* what, const Summary& human, const Summary& flawless) {
  float h = Median(human.laps), f = Median(flawless.laps);
  std::printf("%-22s | %2d/%-2d | %2d/%-2d | %3d | %2d/%-2d | %6.1f | %6.1f | %5.1f %% | %2d/%-2d\n", what,
              human.finished, human.races, human.clean, human.races, human.resets, human.wins, human.races, h,
              f, f > 0.f ? 100.f * h / f : 0.f, flawless.wins, flawless.races);
}

std::vector<int> ParseList(const std::string& text) {
  std::vector<int> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t comma = text.find(',', from);
    out.push_back(std::atoi(text.substr(from, comma - from).c_str()));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

// The first catalog level on each track, read from the catalog a race start-up builds.
std::vector<int> FirstLevels() {
  testing_support::RaceRun run(0, 0, 1);
  std::vector<int> first(8, -1);
  const auto& levels = game::GameData::instance->levels;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    int t = levels[i].trackNumber;
    if (t >= 0 && t < 8 && first[static_cast<std::size_t>(t)] < 0)
      first[static_cast<std::size_t>(t)] = static_cast<int>(i);
  }
  return first;
}

}  // namespace

int main(int argc, char** argv) {
  int car = 0, seeds = 20, workers = 4;
  std::vector<int> tracks = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--car" && more)
      car = std::atoi(argv[++i]);
    else if (a == "--seeds" && more)
      seeds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--workers" && more)
      workers = std::max(1, std::atoi(argv[++i]));
    else if (a == "--hand" && more)
      std::sscanf(argv[++i], "%f,%f,%f,%f,%f", &g_limits.reaction, &g_limits.decision, &g_limits.rate,
                  &g_limits.shake, &g_limits.hold);
    else if (a == "--tracks" && more)
      tracks = ParseList(argv[++i]);
    else {
      std::fprintf(
          stderr,
          "usage: nc_bench_human [--tracks 0,1,...] [--car ID] [--seeds N] [--workers N]\n"
          "                      [--hand REACTION,DECISION,RATE,SHAKE,HOLD]  (a negative keeps one)\n");
      return 2;
    }
  }
  std::vector<int> first = FirstLevels();
  std::vector<Job> jobs;
  std::vector<std::string> names;
  auto add = [&](int level, int withCar, const std::string& name) {
    for (bool human : {true, false})
      for (int s = 0; s < seeds; ++s)
        jobs.push_back({level, withCar, human, static_cast<std::uint64_t>(s + 1)});
    names.push_back(name);
  };
  for (int t : tracks) {
    if (t < 0 || t >= 8 || first[static_cast<std::size_t>(t)] < 0) {
      std::fprintf(stderr, "nc_bench_human: no level on track %d\n", t);
      return 2;
    }
    add(first[static_cast<std::size_t>(t)], car,
        "track " + std::to_string(t) + " (LEVEL " + std::to_string(first[static_cast<std::size_t>(t)] + 1) +
            ")");
  }
  add(0, 0, "LEVEL 1, car 0");
  std::vector<Result> results(jobs.size());
  bool ok = lab::RunJobs(
      static_cast<int>(jobs.size()), workers, sizeof(Result), results.data(),
      [&](int i, void* out) { *static_cast<Result*>(out) = Race(jobs[static_cast<std::size_t>(i)]); },
      "races");
  if (!ok) return 1;
  std::printf("car %d, %d seeds; human mode: finished, finished without reset, resets, wins; median laps\n",
              car, seeds);
  std::printf("%-22s | done  | clean | rst | wins  | human  | on     | ratio   | on wins\n", "");
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::size_t at = k * 2 * static_cast<std::size_t>(seeds);
    PrintRow(names[k].c_str(), Sum(results, at, seeds),
             Sum(results, at + static_cast<std::size_t>(seeds), seeds));
  }
  return 0;
}
