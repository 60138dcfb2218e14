#include "balance/Fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "balance/CareerLevels.h"
#include "balance/Careers.h"
#include "balance/Catalog.h"
#include "balance/WorkerPool.h"
#include "data/OpponentMistakes.h"

namespace lab {

namespace {

constexpr int kSteps = 11;  // mistake amounts 0, 0.1, ... 1
constexpr float kAim = 0.7f;

float Amount(int step) {
  return static_cast<float>(step) / static_cast<float>(kSteps - 1);
}

// Within target: LEVEL 1 won nearly always, every later level won at least half the time and
// lost at least a tenth of it.
bool InRange(int index, float rate) {
  // The first level has no upper limit; for the others both ends count as in range.
  return index == 0 ? rate >= 0.9f : rate >= 0.5f && rate <= 0.9f;
}

// The amount for one difficulty: the most of its levels in range, then the closest to the aim.
int Choose(const std::vector<LevelRow>& rows, const std::vector<std::vector<float>>& rates, int difficulty) {
  // Starting below zero hits lets step 0 win the first comparison. A difficulty without levels
  // scores no hits and no miss at any step, so it keeps step 0 and prints 0.0.
  int best = -1, bestHits = -1;
  float bestMiss = 1e9f;
  for (int step = 0; step < kSteps; ++step) {
    int hits = 0;
    float miss = 0.f;
    for (std::size_t l = 0; l < rows.size(); ++l) {
      if (rows[l].level.difficulty != difficulty) continue;
      float r = rates[l][static_cast<std::size_t>(step)];
      hits += InRange(rows[l].index, r);
      // The distance to the aim is summed over the levels and decides only between steps with
      // equal hits; if that ties too, the lower amount stays.
      miss += std::fabs(r - (rows[l].index == 0 ? 1.f : kAim));
    }
    if (hits > bestHits || (hits == bestHits && miss < bestMiss))
      best = step, bestHits = hits, bestMiss = miss;
  }
  return best;
}

}  // namespace

namespace {

constexpr float kSlackLow = 0.6f, kSlackHigh = 0.85f, kSlackAim = 0.75f;

// The slack tried: from o.slackFrom to o.slackTo in steps of 0.25.
int slackSteps = 21;
float slackFrom = 0.f;

float SlackAt(int step) {
  return slackFrom + 0.25f * static_cast<float>(step);
}

// The buyer's car at each level along a career that wins each level after half a loss on average
// (the coins of a loss are small beside the prices): the car the `careers` mode's buyer holds on
// most seeds once the fit is in range.
std::vector<int> BuyerCars(const Catalog& catalog, int levels) {
  std::vector<int> cars;
  long coins = kStartingCoins, credit = 0;
  int car = 0;
  for (int l = 0; l < levels; ++l) {
    cars.push_back(car);
    credit += (kLossCoins + kVideoCoins) / 2;
    coins += catalog.levels[static_cast<std::size_t>(l)].reward + kVideoCoins + credit;
    credit = 0;
    int next = BuyerCar(catalog, coins, car);
    if (next != car) coins -= catalog.carPrices[static_cast<std::size_t>(next)];
    car = next;
  }
  return cars;
}

// The slack tried at a step for a level: the step's, or with --below the game's own less it.
float Tried(int level, int step, const LabOptions& o) {
  if (!o.below) return SlackAt(step);
  game::Difficulty choice = game::Difficulty::Normal;
  game::ParseDifficulty(o.difficulty, choice);
  return std::max(game::OpponentSlack(level, choice) - SlackAt(step), game::kLeastSlack);
}

// The slack for one level, from its win rates at every step tried: among the steps whose rate is
// within 60-85 % (where a level is also seldom lost eight times running), or failing that within
// the targets' 35-85 %, the one whose rate taken with its neighbours' is nearest three wins in
// four (one lucky step among worse ones is not chosen); failing both, the step nearest it.
int ChooseSlack(const std::vector<float>& rates) {
  const int n = static_cast<int>(rates.size());
  auto smooth = [&](int k) {
    float sum = 0.f;
    int count = 0;
    for (int j = std::max(k - 1, 0); j <= std::min(k + 1, n - 1); ++j)
      sum += rates[static_cast<std::size_t>(j)], ++count;
    return sum / static_cast<float>(count);
  };
  for (float low : {kSlackLow, 0.35f}) {
    int best = -1;
    float bestMiss = 1e9f;
    for (int k = 0; k < n; ++k) {
      float r = rates[static_cast<std::size_t>(k)];
      if (r < low - 1e-4f || r > kSlackHigh + 1e-4f) continue;
      float miss = std::fabs(smooth(k) - kSlackAim);
      if (miss < bestMiss - 1e-4f) best = k, bestMiss = miss;
    }
    if (best >= 0) return best;
  }
  int best = 0;
  for (int k = 1; k < n; ++k)
    if (std::fabs(rates[static_cast<std::size_t>(k)] - kSlackAim) <
        std::fabs(rates[static_cast<std::size_t>(best)] - kSlackAim) - 1e-4f)
      best = k;
  return best;
}

// Every level on N seeds at slack 0, 0.25 ... 5 (or the range asked for) with the chosen skill and difficulty
// choice, in the buyer's car; the slack for each level that puts it within 60-85 %.
int RunSlackFit(const LabOptions& o) {
  slackFrom = o.slackFrom;
  slackSteps = 1 + static_cast<int>(std::lround((o.slackTo - o.slackFrom) / 0.25f));
  Catalog catalog = LoadCatalog();
  const int count = std::min(o.lastLevel + 1, static_cast<int>(catalog.levels.size()));
  std::vector<int> cars = BuyerCars(catalog, count), levels;
  for (int l = o.firstLevel; l < count; ++l) levels.push_back(l);
  const int perLevel = slackSteps * o.seeds;
  const int jobs = static_cast<int>(levels.size()) * perLevel;
  std::vector<unsigned char> won(static_cast<std::size_t>(jobs));
  bool ok = RunJobs(
      jobs, o.workers, 1, won.data(),
      [&](int i, void* out) {
        LabOptions one = o;
        const int level = levels[static_cast<std::size_t>(i / perLevel)];
        one.slack.assign(1, Tried(level, i % perLevel / o.seeds, o));
        *static_cast<unsigned char*>(out) = WinsRace(catalog, level, cars[static_cast<std::size_t>(level)],
                                                     AttemptSeed(level, i % o.seeds, 0), one)
                                                ? 1
                                                : 2;
      },
      "fit, " + o.skill + " at " + o.difficulty);
  std::vector<std::vector<float>> rates(levels.size(), std::vector<float>(slackSteps));
  std::printf("win %% by the opponents' slack, autopilot %s at %s\nlevel     diff car", o.skill.c_str(),
              o.difficulty.c_str());
  for (int step = 0; step < slackSteps; ++step) std::printf(" %4.2f", SlackAt(step));
  std::printf("\n");
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const LevelInfo& info = catalog.levels[static_cast<std::size_t>(levels[l])];
    std::printf("%-9s %4d %3d", info.title.c_str(), info.difficulty,
                cars[static_cast<std::size_t>(levels[l])]);
    for (int step = 0; step < slackSteps; ++step) {
      int wins = 0;
      for (int k = 0; k < o.seeds; ++k)
        wins +=
            won[l * static_cast<std::size_t>(perLevel) + static_cast<std::size_t>(step * o.seeds + k)] == 1;
      rates[l][static_cast<std::size_t>(step)] = static_cast<float>(wins) / static_cast<float>(o.seeds);
      std::printf(" %4.0f", 100.f * rates[l][static_cast<std::size_t>(step)]);
    }
    std::printf("\n");
  }
  std::printf("best slack by level %d to %d:", levels.front() + 1, levels.back() + 1);
  for (std::size_t l = 0; l < levels.size(); ++l)
    std::printf("%s%.2f", l == 0 ? " " : ",", Tried(levels[l], ChooseSlack(rates[l]), o));
  std::printf("\n");
  return ok ? 0 : 1;
}

}  // namespace

int RunFit(const LabOptions& o) {
  if (!o.standIn) return RunSlackFit(o);
  Catalog catalog = LoadCatalog();
  std::vector<LevelRow> rows;
  for (int i = o.firstLevel; i <= o.lastLevel && i < static_cast<int>(catalog.levels.size()); ++i)
    rows.push_back({i, catalog.levels[static_cast<std::size_t>(i)]});
  Plan(catalog, rows, o.seeds);
  const int perLevel = kSteps * o.seeds;
  const int count = static_cast<int>(rows.size()) * perLevel;
  std::vector<RaceRun> runs(static_cast<std::size_t>(count));
  bool ok = RunJobs(
      count, o.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        const LevelRow& row = rows[static_cast<std::size_t>(i / perLevel)];
        *static_cast<RaceRun*>(out) = RaceLevel(row, i % o.seeds, Amount(i % perLevel / o.seeds), o);
      },
      "fit");
  std::vector<std::vector<float>> rates(rows.size(), std::vector<float>(kSteps));
  std::printf("win %% by opponents' mistakes\nlevel     diff car");
  for (int step = 0; step < kSteps; ++step) std::printf(" %4.1f", Amount(step));
  std::printf("\n");
  for (std::size_t l = 0; l < rows.size(); ++l) {
    std::printf("%-9s %4d %3d", rows[l].level.title.c_str(), rows[l].level.difficulty, rows[l].car);
    for (int step = 0; step < kSteps; ++step) {
      LevelRow summary = rows[l];
      Summarise(summary, &runs[l * perLevel + static_cast<std::size_t>(step * o.seeds)], o.seeds);
      rates[l][static_cast<std::size_t>(step)] = summary.winRate;
      std::printf(" %4.0f", 100.f * summary.winRate);
    }
    std::printf("\n");
  }
  std::printf("best mistakes by difficulty 1 to 20:");
  for (int d = 1; d <= 20; ++d) {
    int step = Choose(rows, rates, d);
    std::printf("%s%.1f", d == 1 ? " " : ",", step < 0 ? 0.f : Amount(step));
  }
  std::printf("\n");
  return ok ? 0 : 1;
}

}  // namespace lab
