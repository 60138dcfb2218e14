/*
 * Races every chosen level at each step of a grid of mistake amounts, turns the runs into a win
 * rate per level and step, and picks one step for each difficulty. The cars are planned once
 * beforehand and stay fixed, so the columns of a row differ only in the opponents' mistakes.
 */
#include "balance/Fit.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "balance/CareerLevels.h"
#include "balance/Catalog.h"
#include "balance/WorkerPool.h"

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

int RunFit(const LabOptions& o) {
  Catalog catalog = LoadCatalog();
  std::vector<LevelRow> rows;
  for (int i = o.firstLevel; i <= o.lastLevel && i < static_cast<int>(catalog.levels.size()); ++i)
    rows.push_back({i, catalog.levels[static_cast<std::size_t>(i)]});
  // No level has been raced yet, so each row has its starting win rate of 1 and the coins include
  // no consolation for losses.
  Plan(catalog, rows, o.seeds);
  const int perLevel = kSteps * o.seeds;
  const int count = static_cast<int>(rows.size()) * perLevel;
  std::vector<RaceRun> runs(static_cast<std::size_t>(count));
  bool ok = RunJobs(
      count, o.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        // Jobs run by level, then step, then seed. With 20 seeds a level takes 220 jobs, so job
        // 250 is level row 1, step 30 / 20 = 1 (amount 0.1) and seed 10.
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
      // Summarise overwrites the results in the row it is given, so each step works on a copy.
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
