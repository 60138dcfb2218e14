/*
 * Times opponent cars and checks that full fields keep going, by turning job numbers into race
 * setups, running them in worker processes and printing tables from the results. Job number and
 * result index are the same, so the arithmetic that picks a track and car inside a job has to
 * match the one that reads the table back. RunPace goes on to RunFieldPace, while RunHealth stands
 * alone and judges each track against the limits below. All three return 0 for success and 1 for
 * failure.
 */
#include "balance/Pace.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "balance/LabRace.h"
#include "balance/WorkerPool.h"

namespace lab {

namespace {

constexpr int kTracks = 8;
constexpr int kCars = 10;
constexpr int kPaceLaps = 2;
constexpr int kFieldSize = 4;
// Seconds of one reversing manoeuvre a car may take before its track fails the health run; exactly
// 5 still passes.
constexpr float kLongestBackOut = 5.f;
constexpr float kLongestStall = 15.f;  // seconds without progress that count as stuck

}  // namespace

int RunPace(const LabOptions& options) {
  // One job for each pair of track and car, 80 in all. No player car is set, so the single
  // opponent is car[0] of its result.
  const int count = kTracks * kCars;
  std::vector<RaceRun> runs(static_cast<std::size_t>(count));
  bool ok = RunJobs(
      count, options.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        RaceSetup s;
        // A negative option counts as no mistakes here, whereas RunHealth takes it as the full
        // share.
        s.mistakes = std::max(options.mistakes, 0.f);
        // Jobs run through the cars of one track before the next: job 37 is track 3, car 7, and
        // the table finds it again at 3 * 10 + 7.
        s.track = i / kCars;
        s.laps = kPaceLaps;
        s.opponentPool = {i % kCars};
        s.opponents = 1;
        s.runToLastCar = true;
        s.timeLimit = 600.f;
        *static_cast<RaceRun*>(out) = RunRace(s);
      },
      "pace");
  std::filesystem::create_directories(options.out);
  std::ofstream csv(std::filesystem::path(options.out) / "pace.csv");
  csv << "track,car,race_seconds,recoveries\n";
  std::printf("two laps from a standing start, seconds, by car (opponent settings)\ntrack");
  for (int c = 0; c < kCars; ++c) std::printf("  car%d", c);
  std::printf("  car0/car9\n");
  for (int t = 0; t < kTracks; ++t) {
    std::printf("%5d", t);
    for (int c = 0; c < kCars; ++c) {
      const CarRun& car = runs[static_cast<std::size_t>(t * kCars + c)].car[0];
      // A time of -1.0 is a car that did not finish, and "!" marks one that was put back on the
      // route.
      std::printf(" %5.1f%s", car.finishTime, car.recoveries ? "!" : "");
      csv << t << ',' << c << ',' << car.finishTime << ',' << car.recoveries << '\n';
    }
    float slow = runs[static_cast<std::size_t>(t * kCars)].car[0].finishTime;
    float fast = runs[static_cast<std::size_t>(t * kCars + kCars - 1)].car[0].finishTime;
    // The ratio is above 1 when car 9 is faster: 120 s against 100 s prints 1.20. The test avoids
    // dividing by a zero time and prints 0.00 when car 9 has no finish.
    std::printf("   %.2f\n", fast > 0.f ? slow / fast : 0.f);
  }
  // Details follow only for cars that did not finish or needed a rescue, so a smooth run prints
  // nothing here.
  for (const RaceRun& r : runs)
    if (r.car[0].finishTime < 0.f || r.car[0].recoveries > 0)
      std::printf("car %d: %d laps, %d rescues, longest reversing %.1f s, longest stall %.1f s\n",
                  r.car[0].model, r.car[0].lapsDone, r.car[0].recoveries, r.car[0].longestBackOut,
                  r.car[0].longestStall);
  // The field races come first in the condition, so they run even when a worker failed above;
  // either failure gives 1.
  return RunFieldPace(options) == 0 && ok ? 0 : 1;
}

namespace {

// A field of four cars of one model, as the race would line them up: the median finishing time.
float FieldTime(const RaceRun& r) {
  std::vector<float> times;
  for (int c = 0; c < r.cars; ++c) times.push_back(r.car[static_cast<std::size_t>(c)].finishTime);
  // Unfinished cars carry -1 and sort to the front, so checking the first entry is enough to void
  // the whole field. With four cars the median is the third time: 100, 104, 110 and 120 give 110.
  std::sort(times.begin(), times.end());
  return times.empty() || times.front() < 0.f ? -1.f : times[times.size() / 2];
}

}  // namespace

int RunFieldPace(const LabOptions& options) {
  const int count = kTracks * 2;
  std::vector<RaceRun> runs(static_cast<std::size_t>(count));
  bool ok = RunJobs(
      count, options.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        RaceSetup s;
        // Two jobs per track, even ones for car 0 and odd ones for car 9: job 5 is track 2 with
        // car 9. A pool of one model makes the whole field that model.
        s.track = i / 2;
        s.laps = kPaceLaps;
        s.opponentPool = {i % 2 == 0 ? 0 : kCars - 1};
        s.opponents = kFieldSize;
        s.mistakes = std::max(options.mistakes, 0.f);
        s.runToLastCar = true;
        s.timeLimit = 600.f;
        *static_cast<RaceRun*>(out) = RunRace(s);
      },
      "field pace");
  std::printf("fields of %d cars of one model, two laps, the median car's time, seconds\n", kFieldSize);
  std::printf("track  car 0 field  car 9 field  car0/car9\n");
  for (int t = 0; t < kTracks; ++t) {
    float slow = FieldTime(runs[static_cast<std::size_t>(2 * t)]);
    float fast = FieldTime(runs[static_cast<std::size_t>(2 * t + 1)]);
    std::printf("%5d %12.1f %12.1f %10.2f\n", t, slow, fast, fast > 0.f ? slow / fast : 0.f);
  }
  return ok ? 0 : 1;
}

int RunHealth(const LabOptions& options) {
  const float mistakes = options.mistakes < 0.f ? 1.f : options.mistakes;
  // Rounds up, so the field drives at least the laps asked for: 41 car-laps over ten cars become 5
  // laps each. The later cap at kMaxLaps keeps within the size of CarRun's lapEnds, so requests
  // above 100 car-laps are cut to 100.
  const int lapsEach = (options.laps + kCars - 1) / kCars;
  std::vector<RaceRun> runs(kTracks);
  bool ok = RunJobs(
      kTracks, options.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        RaceSetup s;
        s.track = i;
        s.laps = std::min(lapsEach, kMaxLaps);
        s.opponentPool = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        s.opponents = kCars;
        s.mistakes = mistakes;
        // A fixed seed for each track, so a failing track can be run again with the same race.
        s.seed = static_cast<std::uint64_t>(i + 1);
        s.runToLastCar = true;
        // The limit grows with the distance: 5 laps get 1000 s.
        s.timeLimit = 200.f * static_cast<float>(s.laps);
        *static_cast<RaceRun*>(out) = RunRace(s);
      },
      "health");
  bool healthy = ok;
  std::printf("a field of %d cars, %d laps each, mistakes %.2f\n", kCars, std::min(lapsEach, kMaxLaps),
              mistakes);
  std::printf("track  laps  rescues  most of one car  longest reversing  longest stall\n");
  for (int t = 0; t < kTracks; ++t) {
    const RaceRun& r = runs[static_cast<std::size_t>(t)];
    int laps = 0, rescues = 0, total = 0;
    float backOut = 0.f, stall = 0.f;
    for (int c = 0; c < r.cars; ++c) {
      const CarRun& car = r.car[static_cast<std::size_t>(c)];
      laps += car.lapsDone;
      // The verdict uses the worst single car, while the total is only printed; ten cars rescued
      // once each still pass.
      rescues = std::max(rescues, car.recoveries);
      total += car.recoveries;
      backOut = std::max(backOut, car.longestBackOut);
      stall = std::max(stall, car.longestStall);
    }
    // The lap count catches cars that never finished: ten cars on 5 laps must total 50. r.ok is
    // needed as well, because a race without cars would match with 0 == 0.
    bool good = r.ok && rescues <= 1 && backOut <= kLongestBackOut && stall <= kLongestStall &&
                laps == r.cars * std::min(lapsEach, kMaxLaps);
    healthy = healthy && good;
    std::printf("%5d %5d %8d %16d %16.1f s %12.1f s%s\n", t, laps, total, rescues, backOut, stall,
                good ? "" : "  FAIL");
  }
  return healthy ? 0 : 1;
}

}  // namespace lab
