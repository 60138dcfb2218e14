// Many races in one headless process, as a long play session would run them, and what memory does
// meanwhile. The first races visit every track once with its largest field (most opponents, then
// most laps), so the first ten already hold every kind of scene the session meets and memory
// that grows after them is kept, not needed; then the 50 catalog levels follow in order, again
// and again. Each race's hand-off keys are written as level selection writes them, then a race
// script runs (by default: load the level's track, the virtual player drives to the result
// panel). Between races the survivors stay, as in the game. A race whose script fails (a car that
// never finishes) is counted and the next one starts.
//   nc_bench_soak [--races N] [--race-script FILE] [--max-growth PERCENT]
// "{track}" and "{level}" in the race script are replaced by the level's track number and index.
// Prints the resident and peak memory after every tenth race, and fails when the peak after the
// first ten races grows by PERCENT or more (default 5) by the end.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Backends.h"
#include "app/PlayerCommands.h"
#include "app/ScriptRunner.h"
#include "app/TextFile.h"
#include "content/Content.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/store/Prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kDefaultRace =
    "load Track{track}\n"
    "autopilot on\n"
    "wait-active \"RaceUI/WonPanel|RaceUI/LostPanel\" 1200\n"
    "wait 1\n"
    "autopilot off\n";

// Resident and peak resident memory of this process in kB, from /proc.
struct Memory {
  long rssKb = 0, peakKb = 0;
};

Memory ReadMemory() {
  Memory m;
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) m.peakKb = std::stol(line.substr(6));
  }
  return m;
}

std::string Replace(const std::string& text, const std::string& mark, const std::string& with) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + mark.size())
    out.append(text, from, at - from).append(with);
  return out.append(text, from, std::string::npos);
}

// The level index of every race: each track's largest field first, then the catalog in order.
std::vector<int> RaceOrder(int races) {
  const auto& levels = game::GameData::instance->levels;
  std::vector<int> largest;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const game::Level& l = levels[static_cast<std::size_t>(i)];
    auto same = std::find_if(largest.begin(), largest.end(), [&](int j) {
      return levels[static_cast<std::size_t>(j)].trackNumber == l.trackNumber;
    });
    auto size = [&](int j) {
      const game::Level& o = levels[static_cast<std::size_t>(j)];
      return std::pair(o.opponentCars, o.totalLaps);
    };
    if (same == largest.end())
      largest.push_back(i);
    else if (size(i) > size(*same))
      *same = i;
  }
  std::vector<int> order = largest;
  for (int n = 0; static_cast<int>(order.size()) < races; ++n)
    order.push_back(n % static_cast<int>(levels.size()));
  order.resize(static_cast<std::size_t>(races));
  return order;
}

// Hands catalog level `index` to the race, as level selection does, and fills in the script.
std::string PrepareRace(const std::string& script, int index) {
  const game::Level& level = game::GameData::instance->levels[static_cast<std::size_t>(index)];
  game::GAME::HandOffLevel(index, level);
  return Replace(Replace(script, "{track}", std::to_string(level.trackNumber)), "{level}",
                 std::to_string(index));
}

struct Args {
  int races = 200;
  std::string script = kDefaultRace;
  double maxGrowth = 5;
};

bool ParseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--races") {
      a.races = std::stoi(v);
    } else if (k == "--max-growth") {
      a.maxGrowth = std::stod(v);
    } else if (k == "--race-script") {
      std::string error;
      if (app::TextFile::Read(v, a.script, error) != app::TextFile::Result::Read) {
        std::fprintf(stderr, "nc_bench_soak: %s\n",
                     error.empty() ? ("cannot read " + v).c_str() : error.c_str());
        return false;
      }
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && a.races > 10;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    std::fprintf(
        stderr,
        "usage: nc_bench_soak [--races N (more than 10)] [--race-script FILE] [--max-growth PERCENT]\n");
    return 2;
  }
  engine::Log::SetEcho(false);
  fs::path dir = fs::temp_directory_path() / std::string("nc-soak-").append(std::to_string(::getpid()));
  fs::create_directories(dir);
  int rc = 0;
  {
    engine::Engine engine(1);
    engine::InstallPhysics(engine);
    app::InstallHeadless(engine);
    engine.SetStore(engine::SqliteStore::Open(dir / "prefs.sqlite3"));
    content::RegisterAll(engine);
    content::CreateSurvivors();
    engine.LoadScene(content::kMenuScene);
    app::ScriptRunner runner(
        engine,
        [&engine] {
          engine.RunFrame(kFrame);
          return true;
        },
        kFrame);
    app::AddPlayerCommands(runner, engine);

    Memory afterTen;
    int unfinished = 0;
    const std::vector<int> order = RaceOrder(args.races);
    auto start = std::chrono::steady_clock::now();
    for (int race = 0; race < args.races; ++race) {
      int level = order[static_cast<std::size_t>(race)];
      if (runner.Run(PrepareRace(args.script, level), "race") != 0) {
        ++unfinished;
        std::printf("race %d (level index %d) did not run to its end\n", race + 1, level);
      }
      Memory m = ReadMemory();
      if (race == 9) afterTen = m;
      if ((race + 1) % 10 == 0) {
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("race %4d  rss %7ld kB  peak %7ld kB  %6.1f s\n", race + 1, m.rssKb, m.peakKb, s);
        std::fflush(stdout);
      }
    }
    std::printf("%d of %d race scripts did not run to their end\n", unfinished, args.races);
    Memory end = ReadMemory();
    double growth =
        100.0 * static_cast<double>(end.peakKb - afterTen.peakKb) / static_cast<double>(afterTen.peakKb);
    std::printf("peak after 10 races %ld kB, after %d races %ld kB: %+.2f%%; coins at the end %d\n",
                afterTen.peakKb, args.races, end.peakKb, growth, engine::Prefs::GetInt("QP_Coins", 2500));
    if (growth >= args.maxGrowth) {
      std::printf("peak memory grew by %.2f%%, the limit is %.2f%%\n", growth, args.maxGrowth);
      rc = 1;
    }
  }
  fs::remove_all(dir);
  return rc;
}
