/*
 * Plans the career, races the levels whose car is new or changed, and plans again, because a
 * measured win rate changes the coins earned and so the cars of later levels. Plan picks the cars
 * and clears a row's raced flag, RaceLevels fills in the results and sets it, and RunCareer
 * alternates the two before it writes the table, the CSV file and the chart from the same rows.
 */
#include "balance/Career.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "balance/CareerChart.h"
#include "balance/CareerLevels.h"
#include "balance/Catalog.h"
#include "balance/LabRace.h"
#include "balance/WorkerPool.h"

namespace lab {

namespace {

constexpr int kReplans = 3;  // rounds of racing again the levels whose car the losses changed

bool RaceLevels(std::vector<LevelRow>& rows, const LabOptions& o) {
  // These pointers lead into rows, which must not grow or shrink until the results are summarised.
  std::vector<LevelRow*> due;
  for (LevelRow& row : rows)
    if (!row.raced) due.push_back(&row);
  const int count = static_cast<int>(due.size()) * o.seeds;
  std::vector<RaceRun> runs(static_cast<std::size_t>(count));
  // Jobs are numbered level by level, seed by seed: with 20 seeds, job 45 is seed 5 of the third
  // due level (45 / 20 = 2, 45 % 20 = 5).
  bool ok = RunJobs(
      count, o.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        *static_cast<RaceRun*>(out) =
            RaceLevel(*due[i / o.seeds], i % o.seeds, MistakesFor(due[i / o.seeds]->level, o), o);
      },
      "career, " + std::to_string(due.size()) + " levels x " + std::to_string(o.seeds) + " seeds");
  // A level's runs lie side by side in that numbering, so its block starts at l * seeds.
  for (std::size_t l = 0; l < due.size(); ++l) Summarise(*due[l], &runs[l * o.seeds], o.seeds);
  return ok;
}

void PrintTable(const std::vector<LevelRow>& rows, std::FILE* out) {
  std::fprintf(out, "level     track laps opp car  win%%  time s  place  margin s    coins after\n");
  for (const LevelRow& r : rows)
    std::fprintf(out, "%-9s %5d %4d %3d %3d %5.0f %7.1f %6.1f %9.1f %14ld\n", r.level.title.c_str(),
                 r.level.track, r.level.laps, r.level.opponents, r.car, 100.f * r.winRate, r.medianTime,
                 r.medianPlace, r.medianMargin, r.coinsAfter);
}

bool WriteCsv(const std::vector<LevelRow>& rows, const std::filesystem::path& file) {
  std::ofstream csv(file);
  csv << "level,title,track,laps,opponents,difficulty,car,win_rate,median_time_s,median_place,"
         "median_margin_s,coins_after\n";
  for (const LevelRow& r : rows)
    csv << r.index << ',' << r.level.title << ',' << r.level.track << ',' << r.level.laps << ','
        << r.level.opponents << ',' << r.level.difficulty << ',' << r.car << ',' << r.winRate << ','
        << r.medianTime << ',' << r.medianPlace << ',' << r.medianMargin << ',' << r.coinsAfter << '\n';
  return static_cast<bool>(csv);
}

}  // namespace

int RunCareer(const LabOptions& o) {
  auto start = std::chrono::steady_clock::now();
  Catalog catalog = LoadCatalog();
  std::vector<LevelRow> rows;
  for (int i = o.firstLevel; i <= o.lastLevel && i < static_cast<int>(catalog.levels.size()); ++i)
    rows.push_back({i, catalog.levels[static_cast<std::size_t>(i)]});
  bool ok = true;
  // The first plan uses each row's starting win rate of 1, as if no race were lost. Racing stands
  // before "&& ok" so that a failed pass doesn't keep the next one from running.
  for (int pass = 0; pass < kReplans && Plan(catalog, rows, o.seeds); ++pass) ok = RaceLevels(rows, o) && ok;
  PrintTable(rows, stdout);
  std::filesystem::path dir = o.out;
  // The error code keeps this call from throwing; a folder that could not be made shows up as a
  // failed CSV write.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!WriteCsv(rows, dir / "career.csv")) {
    std::fprintf(stderr, "balance_lab: cannot write %s\n", (dir / "career.csv").c_str());
    return 1;
  }
  std::vector<float> rates;
  for (const LevelRow& r : rows) rates.push_back(r.winRate);
  std::string error = WriteWinRateChart(rates, o.firstLevel, dir / "career.png");
  if (!error.empty()) {
    std::fprintf(stderr, "balance_lab: %s\n", error.c_str());
    return 1;
  }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  std::printf("wrote %s and %s; %.0f s with %d workers\n", (dir / "career.csv").c_str(),
              (dir / "career.png").c_str(), spent.count(), o.workers);
  // Failed jobs change only the exit code: the files are written either way.
  return ok ? 0 : 1;
}

}  // namespace lab
