// A whole headless race on each real track, as the game runs one: the catalog level of that
// track with the most opponents (11 cars on LEVEL 50's tracks), the player's car on the virtual
// player, from the scene's load until every car has finished. Prints, per track, the scene's
// load time (and again, as a restart loads it), seconds of race per second of processor time
// (x real time), how often the AI drivers had to put their cars back, and a fingerprint of where
// the cars ended, which must not change between runs or builds that keep the physics as it is
// (same seed, same race). The race's own benchmark (nc_bench_race) races each level several times.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build
//   taskset -c 0 build/bench/nc_bench_track_race [--tracks 0,3,7]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "common/TrackRace.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/vehicle/AIDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// FNV-1a over the cars' final positions: equal runs give equal prints.
std::uint64_t Fingerprint(const std::vector<vehicle::AIDriver*>& drivers) {
  std::uint64_t h = 1469598103934665603ull;
  for (auto* d : drivers) {
    engine::Vector3 p = d->transform().position();
    for (float f : {p.x, p.y, p.z}) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      for (int k = 0; k < 4; ++k) h = (h ^ ((bits >> (8 * k)) & 0xff)) * 1099511628211ull;
    }
  }
  return h;
}

struct Result {
  double loadMs, reloadMs, raceSeconds, cpuSeconds;
  int recoveries;
  std::uint64_t print;
  int cars;
};

Result RaceOn(engine::Engine& engine, int track) {
  auto t0 = Clock::now();
  bench::StartRace(engine, track);
  engine.RunFrame(kFrame);  // the first frame: the grid spawned, first runs
  auto t1 = Clock::now();
  int frames = 1;
  const int limit = 60 * 60 * 15;  // fifteen minutes of race at most
  while (!bench::RaceFinished() && frames < limit) {
    engine.RunFrame(kFrame);
    ++frames;
  }
  auto t2 = Clock::now();
  std::vector<vehicle::AIDriver*> drivers = bench::Drivers();
  Result r{Ms(t0, t1),
           0,
           frames * kFrame,
           Ms(t1, t2) / 1000.0,
           0,
           Fingerprint(drivers),
           static_cast<int>(drivers.size()) + 1};
  for (auto* d : drivers) r.recoveries += d->recoveries();
  // The same race again, as its restart button loads it: what stays the same between loads is kept.
  auto t3 = Clock::now();
  bench::StartRace(engine, track);
  engine.RunFrame(kFrame);
  r.reloadMs = Ms(t3, Clock::now());
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tracks = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--tracks" && i + 1 < argc) {
      tracks.clear();
      for (const char* p = argv[++i]; *p;) {
        tracks.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p) ++p;
      }
    } else {
      std::fprintf(stderr, "usage: nc_bench_track_race [--tracks 0,3,7]\n");
      return 2;
    }
  }
  engine::Log::SetEcho(false);
  engine::Engine engine(1);
  engine::InstallPhysics(engine);
  app::InstallHeadless(engine);
  bench::PrepareContent(engine);

  double totalRace = 0, totalCpu = 0;
  std::printf("%-7s %5s %9s %9s %9s %9s %11s %8s %s\n", "track", "cars", "load ms", "reload ms", "race s",
              "cpu s", "x realtime", "rescues", "fingerprint");
  for (int track : tracks) {
    Result r = RaceOn(engine, track);
    totalRace += r.raceSeconds;
    totalCpu += r.cpuSeconds;
    std::printf("Track%-2d %5d %9.1f %9.1f %9.1f %9.3f %11.0f %8d %016llx\n", track, r.cars, r.loadMs,
                r.reloadMs, r.raceSeconds, r.cpuSeconds, r.raceSeconds / r.cpuSeconds, r.recoveries,
                static_cast<unsigned long long>(r.print));
    std::fflush(stdout);
  }
  std::printf("all     %5s %9s %9s %9.1f %9.3f %11.0f\n", "", "", "", totalRace, totalCpu,
              totalRace / totalCpu);
  return 0;
}
