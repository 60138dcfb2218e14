/*
 * Simulates whole careers and judges them against targets. Each seed is one job for the worker
 * pool: it plays the levels in order, race after race, carrying coins and car forward, and hands
 * back a plain record. The records are then summed up by level into a table, which is printed,
 * written as CSV and chart, and in the targets mode compared with limits for three configurations.
 * Failures to load a race travel up through the ok flags and end as exit status 1.
 */
#include "balance/Careers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balance/CareerChart.h"
#include "balance/CareerLevels.h"
#include "balance/GameRace.h"
#include "balance/WorkerPool.h"

namespace lab {

namespace {

float Rating(const Catalog& c, int car) {
  return c.carRatings[static_cast<std::size_t>(car)];
}
int Price(const Catalog& c, int car) {
  return c.carPrices[static_cast<std::size_t>(car)];
}

// The best car every coin could buy (the saver's), as the `career` table's economy picks it.
int BestFor(const Catalog& catalog, long coins) {
  // Car 0 is the answer when the coins buy nothing, so the result is a valid id as long as the
  // catalog has a car.
  int best = 0;
  for (int id = 0; id < static_cast<int>(catalog.carPrices.size()); ++id) {
    if (Price(catalog, id) > coins) continue;
    if (Rating(catalog, id) > Rating(catalog, best) ||
        (Rating(catalog, id) == Rating(catalog, best) && Price(catalog, id) > Price(catalog, best)))
      best = id;
  }
  return best;
}

}  // namespace

// Runs one race and reduces it to won or not. A race that failed to load also returns false, so a
// caller that must tell it from a loss has to pass `ok`. A negative finish time means the player
// did not come home, which is no win whatever the place says.
bool WinsRace(const Catalog& catalog, int index, int car, std::uint64_t seed, const LabOptions& o, bool* ok) {
  const LevelInfo& level = catalog.levels[static_cast<std::size_t>(index)];
  GameRaceSetup g;
  g.level = index;
  g.playerCar = car;
  g.seed = seed;
  g.skill = o.skill;
  g.difficulty = o.difficulty;
  g.slack = SlackFor(index, o);
  // The limit grows with the laps: 3 laps give 904.
  g.timeLimit = 4.f + 300.f * static_cast<float>(level.laps);
  RaceRun run = RunGameRace(g);
  const CarRun* player = run.Player();
  if (ok) *ok = run.ok && player;
  return run.ok && player && player->finishTime >= 0.f && player->place == 1;
}

// Level 2, seed 3, attempt 1 gives 3004 + 100000 = 103004. With fewer than 1000 seeds and 50
// levels the first part stays at or below 51000, so no two attempts share a race seed.
std::uint64_t AttemptSeed(int level, int seed, int attempt) {
  return static_cast<std::uint64_t>(1000 * (level + 1) + seed + 1) +
         100000ull * static_cast<std::uint64_t>(attempt);
}

// The comparison is strict, so a car that only equals the held one in rating is not bought, even
// if it is dearer.
int BuyerCar(const Catalog& catalog, long coins, int held) {
  int best = BestFor(catalog, coins);
  return Rating(catalog, best) > Rating(catalog, held) ? best : held;
}

// Plays until the last level is won, a level is given up or the race cap is reached. The result
// depends only on the arguments and the race itself, which lets the seeds run in separate
// processes.
CareerRun PlayCareer(const Catalog& catalog, int seed, const LabOptions& o) {
  CareerRun c;
  const bool buyer = o.economy == "buyer";
  // `coins` is what the buyer can still spend and drops with each purchase; `earned` only grows
  // and is what the saver's choice is made from.
  long coins = kStartingCoins, earned = kStartingCoins;
  int car = 0;
  const int last = std::min(o.lastLevel, static_cast<int>(catalog.levels.size()) - 1);
  c.finished = true;
  for (int level = 0; level <= last && c.races < kMostRacesACareer; ++level) {
    const LevelInfo& info = catalog.levels[static_cast<std::size_t>(level)];
    // Recorded before the first attempt, since the car may change between retries of the same
    // level.
    c.carAt[static_cast<std::size_t>(level)] = car;
    bool won = false;
    int attempt = 0;
    while (!won && attempt < kMostRacesALevel && c.races < kMostRacesACareer) {
      bool ok = true;
      won = WinsRace(catalog, level, car, AttemptSeed(level, seed, attempt), o, &ok);
      c.ok = c.ok && ok;
      if (attempt == 0) c.firstWon[static_cast<std::size_t>(level)] = won;
      ++attempt;
      ++c.races;
      // Back at the menu: the race's coins and the rewarded video's, then the garage.
      long paid = (won ? info.reward : kLossCoins) + kVideoCoins;
      // A loss still pays 50 + 100 = 150, so a player stuck on a level can reach a better car and
      // retry in it.
      coins += paid;
      earned += paid;
      int next = buyer ? BuyerCar(catalog, coins, car) : BestFor(catalog, earned);
      // The full price is taken and nothing comes back for the old car. The saver pays nothing
      // here, as that choice looks at total earnings.
      if (buyer && next != car) coins -= Price(catalog, next);
      car = next;
    }
    // Counts the winning race too: a level won at once is 1, and 0 is left for levels not reached.
    c.racesAt[static_cast<std::size_t>(level)] = attempt;
    if (!won) {
      c.finished = false;
      break;
    }
    ++c.levels;
  }
  return c;
}

// Runs one career per seed, then walks the table level by level. Rates and means are taken over
// the seeds that reached a level, not over all seeds, so late levels may rest on few careers.
CareerTable RunCareers(const Catalog& catalog, const LabOptions& o) {
  CareerTable t;
  // Sized before the jobs start because the pool is given this memory to fill, one CareerRun per
  // seed.
  t.runs.resize(static_cast<std::size_t>(o.seeds));
  t.ok = RunJobs(
      o.seeds, o.workers, sizeof(CareerRun), t.runs.data(),
      [&](int i, void* out) { *static_cast<CareerRun*>(out) = PlayCareer(catalog, i, o); },
      "careers, " + o.skill + " at " + o.difficulty + ", " + std::to_string(o.seeds) + " seeds");
  const int levels = std::min(o.lastLevel + 1, static_cast<int>(catalog.levels.size()));
  for (int l = 0; l < levels; ++l) {
    int wins = 0, reached = 0, most = 0, sum = 0;
    std::vector<int> cars;
    for (const CareerRun& r : t.runs) {
      t.ok = t.ok && r.ok;
      // A career that won levels 0 to 2 and gave up on the next has `levels` 3: it counts at l = 3
      // as a first race lost and is skipped from l = 4.
      if (l > 0 && r.levels < l) continue;  // the career ended before this level
      const std::size_t i = static_cast<std::size_t>(l);
      ++reached;
      wins += r.firstWon[i];
      most = std::max(most, r.racesAt[i]);
      sum += r.racesAt[i];
      cars.push_back(r.carAt[i]);
    }
    std::sort(cars.begin(), cars.end());
    t.firstWinRate.push_back(reached ? static_cast<float>(wins) / static_cast<float>(reached) : 0.f);
    // With an even count this is the upper of the middle two: cars 0, 3, 5, 9 give 5. It is a car
    // id, so averaging would make no sense; -1 marks a level nobody reached.
    t.medianCar.push_back(cars.empty() ? -1 : cars[cars.size() / 2]);
    t.meanRaces.push_back(reached ? static_cast<float>(sum) / static_cast<float>(reached) : 0.f);
    t.mostRaces.push_back(most);
  }
  return t;
}

bool ReportCareers(const Catalog& catalog, const CareerTable& t, const LabOptions& o,
                   const std::string& name) {
  std::printf("%s: autopilot %s at %s, %s, %d seeds\n", name.c_str(), o.skill.c_str(), o.difficulty.c_str(),
              o.economy.c_str(), o.seeds);
  std::printf("level     diff car  win%%  races mean  most\n");
  for (std::size_t l = 0; l < t.firstWinRate.size(); ++l)
    std::printf("%-9s %4d %3d %5.0f %11.1f %5d\n", catalog.levels[l].title.c_str(),
                catalog.levels[l].difficulty, t.medianCar[l], 100.f * t.firstWinRate[l], t.meanRaces[l],
                t.mostRaces[l]);
  std::printf("races per career by seed:");
  for (const CareerRun& r : t.runs) std::printf(" %d%s", r.races, r.finished ? "" : "(unfinished)");
  std::printf("\n");
  std::filesystem::path dir = o.out;
  std::error_code ec;
  // The error code only keeps this from throwing; a folder that could not be made shows up when
  // the CSV stream is checked below.
  std::filesystem::create_directories(dir, ec);
  std::ofstream csv(dir / (name + ".csv"));
  csv << "level,title,difficulty,median_car,first_win_rate,mean_races,most_races\n";
  for (std::size_t l = 0; l < t.firstWinRate.size(); ++l)
    csv << l << ',' << catalog.levels[l].title << ',' << catalog.levels[l].difficulty << ',' << t.medianCar[l]
        << ',' << t.firstWinRate[l] << ',' << t.meanRaces[l] << ',' << t.mostRaces[l] << '\n';
  // A second table with its own header follows in the same file, so a reader has to split the CSV
  // here.
  csv << "seed,races,levels_won,finished\n";
  for (std::size_t s = 0; s < t.runs.size(); ++s)
    csv << s << ',' << t.runs[s].races << ',' << t.runs[s].levels << ',' << t.runs[s].finished << '\n';
  if (!csv) {
    std::fprintf(stderr, "balance_lab: cannot write %s\n", (dir / (name + ".csv")).c_str());
    return false;
  }
  // The band matches the win-rate targets of the human and `on` configurations, not the chart's
  // default.
  std::string error = WriteWinRateChart(t.firstWinRate, 0, dir / (name + ".png"), 0.35f, 0.85f);
  if (!error.empty()) std::fprintf(stderr, "balance_lab: %s\n", error.c_str());
  return error.empty();
}

int RunCareersMode(const LabOptions& o) {
  auto start = std::chrono::steady_clock::now();
  Catalog catalog = LoadCatalog();
  CareerTable t = RunCareers(catalog, o);
  // The report comes first in the condition so that the table and files are produced even when a
  // race failed to load.
  bool ok = ReportCareers(catalog, t, o, "careers_" + o.skill + "_" + o.difficulty) && t.ok;
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  std::printf("%.0f s with %d workers\n", spent.count(), o.workers);
  return ok ? 0 : 1;
}

namespace {

// The targets of one configuration; prints a line for each one missed.
struct Targets {
  // Real rates lie between 0 and 1, so these defaults can never be missed.
  float lowWin = -1.f, highWin = 2.f;  // every level's first-race win rate within
  int mostRaces = 1 << 30;             // races a career, on every seed
  int mostALevel = 1 << 30;            // races a level, on every seed
};

// Goes through every level and seed without stopping at the first miss, so one run lists them all.
// A level no seed reached has rate 0 and misses any positive lower bound.
bool Check(const CareerTable& t, const Targets& g, const std::string& name) {
  bool met = t.ok;
  for (std::size_t l = 0; l < t.firstWinRate.size(); ++l)
    if (t.firstWinRate[l] < g.lowWin - 1e-4f || t.firstWinRate[l] > g.highWin + 1e-4f) {
      std::printf("%s: MISSED LEVEL %zu won on %.0f %% of seeds (target %.0f-%.0f %%)\n", name.c_str(), l + 1,
                  100.f * t.firstWinRate[l], 100.f * g.lowWin, 100.f * g.highWin);
      met = false;
    }
  for (std::size_t s = 0; s < t.runs.size(); ++s) {
    const CareerRun& r = t.runs[s];
    // Unreached levels hold 0 and do not affect the maximum.
    int most = *std::max_element(r.racesAt.begin(), r.racesAt.end());
    if (!r.finished || r.races > g.mostRaces || most > g.mostALevel) {
      std::printf("%s: MISSED seed %zu: %d races%s, at most %d a level (targets %d, %d)\n", name.c_str(), s,
                  r.races, r.finished ? "" : ", unfinished", most, g.mostRaces, g.mostALevel);
      met = false;
    }
  }
  std::printf("%s: %s\n", name.c_str(), met ? "every target met" : "targets missed");
  return met;
}

}  // namespace

int RunTargets(const LabOptions& base) {
  auto start = std::chrono::steady_clock::now();
  Catalog catalog = LoadCatalog();
  struct Config {
    const char* skill;
    const char* difficulty;
    Targets targets;
  } configs[] = {{"human", "normal", {0.35f, 0.85f, 150, 8}},
                 {"novice", "easy", {-1.f, 2.f, 200, 1 << 30}},
                 {"on", "hard", {0.35f, 0.85f, 1 << 30, 1 << 30}}};
  bool met = true;
  for (const Config& c : configs) {
    // Seeds, workers, last level, slack and output folder come from the command line; skill,
    // difficulty and economy are overridden for each configuration.
    LabOptions o = base;
    o.skill = c.skill;
    o.difficulty = c.difficulty;
    o.economy = "buyer";
    CareerTable t = RunCareers(catalog, o);
    std::string name = std::string("careers_") + c.skill + "_" + c.difficulty;
    // The call stands before `&& met` so that an earlier miss does not short-circuit it and skip
    // this configuration's report; the check below is ordered the same way.
    met = ReportCareers(catalog, t, o, name) && met;
    met = Check(t, c.targets, name) && met;
  }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  std::printf("%s; %.0f s with %d workers\n", met ? "every target met" : "targets missed", spent.count(),
              base.workers);
  return met ? 0 : 1;
}

}  // namespace lab
