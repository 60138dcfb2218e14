// What recording a race costs: 300 s of LEVEL 50 headless (11 cars, the player's on the virtual
// player), with the race's recorder and with it taken off at the start, alternating, several
// rounds on whatever core the process is pinned to. Prints each round's race seconds per wall
// second, the median of the ratio of the two, and the recording's size at 180 s and at the end.
//
//   taskset -c 0 build/bench/nc_bench_recording [--rounds 5] [--seconds 300] [--level 49]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "race/RaceRecorder.h"
#include "support/RaceRun.h"

namespace {

struct Run {
  double speed = 0;  // race seconds per wall second
  std::size_t bytesAt180 = 0, bytes = 0;
};

Run Race(int level, float seconds, bool record) {
  testing_support::RaceRun run(level, 8, 1);
  if (!run.error.empty()) {
    std::fprintf(stderr, "nc_bench_recording: %s\n", run.error.c_str());
    std::exit(1);
  }
  Run r;
  int frames = static_cast<int>(seconds / testing_support::RaceRun::kFrame);
  auto start = std::chrono::steady_clock::now();
  bool checked = false;
  for (int f = 0; f < frames; ++f) {
    run.Frame();
    game::RaceManager* race = run.race();
    if (!race) continue;
    auto* recorder = race->sceneObject().GetComponent<game::RaceRecorder>();
    if (!checked && !record && recorder) race->sceneObject().DestroyComponent(recorder);
    checked = true;
    if (record && recorder && recorder->buffer() && r.bytesAt180 == 0 && run.time >= 180.f)
      r.bytesAt180 = recorder->buffer()->Bytes().size();
    if (record && recorder && recorder->buffer()) r.bytes = recorder->buffer()->size();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.speed = seconds / wall;
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, level = 49;
  float seconds = 300.f;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rounds"))
      rounds = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--seconds"))
      seconds = std::max(1.f, static_cast<float>(std::atof(argv[i + 1])));
    else if (!std::strcmp(argv[i], "--level"))
      level = std::clamp(std::atoi(argv[i + 1]), 0, 49);
    else {
      std::fprintf(stderr, "usage: nc_bench_recording [--rounds N] [--seconds S] [--level 0-49]\n");
      return 2;
    }
  }
  std::vector<double> ratios;
  Run recorded;
  for (int k = 0; k < rounds; ++k) {
    // Alternate which goes first, so a drift of the machine's speed falls on both.
    Run a = k % 2 ? Race(level, seconds, false) : Race(level, seconds, true);
    Run b = k % 2 ? Race(level, seconds, true) : Race(level, seconds, false);
    const Run& with = k % 2 ? b : a;
    const Run& without = k % 2 ? a : b;
    recorded = with;
    ratios.push_back(with.speed / without.speed);
    std::printf("round %d: recording %.0fx real time, without %.0fx, ratio %.3f\n", k + 1, with.speed,
                without.speed, ratios.back());
    std::fflush(stdout);
  }
  std::printf("LEVEL %d, %.0f s: recording runs at %.3f of the speed without (median of %d)\n", level + 1,
              seconds, Median(ratios), rounds);
  std::printf("recording: %zu bytes at 180 s, %zu bytes at %.0f s\n", recorded.bytesAt180, recorded.bytes,
              seconds);
  return 0;
}
