#pragma once
// Whole careers as a person plays them through the menus, one a seed: from a fresh profile
// (2,500 coins, car 0) every level in order, each raced until it is won (the lowest unlocked
// level not yet won is the one the level list offers), in the game's own race with the virtual
// player of the chosen skill and the opponents of the chosen difficulty. After every race the
// player is back at the menu with the coins the race paid (the level's reward for a win, 50 for
// a loss) and the 100 of the rewarded video the top bar offers; the buyer then buys the best car
// the coins allow when it beats the one held (by the four rating bars added up, the dearer of two
// that tie), the saver holds the best car every coin paid so far could buy.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "balance/Catalog.h"
#include "balance/LabOptions.h"

namespace lab {

inline constexpr int kCareerLevels = 50;
inline constexpr int kVideoCoins = 100;         // AdManager::kRewardCoins, once a visit to the menu
inline constexpr int kMostRacesALevel = 40;     // a level not won in this many is given up
inline constexpr int kMostRacesACareer = 1000;  // and a career that long too

// Plain data, handed back from a worker process.
struct CareerRun {
  int levels = 0;                            // levels won
  int races = 0;                             // races run
  std::array<int, kCareerLevels> racesAt{};  // races a level took up to its win (or given up)
  std::array<int, kCareerLevels> carAt{};    // the car held at the level's first race
  std::array<unsigned char, kCareerLevels> firstWon{};
  bool finished = false;  // every level asked for won
  bool ok = true;         // every race loaded
};

// The seed of a level's attempt (0 first) on a career seed (0 to N-1). The first attempt's is the
// seed the `career` table races the level on.
std::uint64_t AttemptSeed(int level, int seed, int attempt);
// The buyer's next car: the best `coins` buy, when it beats `held`; else `held`.
int BuyerCar(const Catalog& catalog, long coins, int held);
// Whether the player wins one race of level `index` in `car` on `seed` (the game's race with
// o.skill, o.difficulty and o.slack); `ok` false when the race did not load.
bool WinsRace(const Catalog& catalog, int index, int car, std::uint64_t seed, const LabOptions& o,
              bool* ok = nullptr);
// One career of levels 0 to o.lastLevel on `seed`.
CareerRun PlayCareer(const Catalog& catalog, int seed, const LabOptions& o);

struct CareerTable {
  std::vector<float> firstWinRate;  // by level: share of seeds whose first race of it was won
  std::vector<int> medianCar;
  std::vector<float> meanRaces;
  std::vector<int> mostRaces;
  std::vector<CareerRun> runs;  // by seed
  bool ok = true;
};

// Careers on o.seeds seeds in o.workers processes, summed up.
CareerTable RunCareers(const Catalog& catalog, const LabOptions& o);
// The table and the races per seed, on standard output; the CSV and the chart into o.out with
// `name` (name.csv, name.png). False when a file cannot be written.
bool ReportCareers(const Catalog& catalog, const CareerTable& table, const LabOptions& o,
                   const std::string& name);

// `careers`: one configuration; `targets`: the three the game is fitted to, against the targets.
int RunCareersMode(const LabOptions& o);
int RunTargets(const LabOptions& o);

}  // namespace lab
