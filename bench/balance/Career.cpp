#include "balance/Career.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "balance/CareerChart.h"
#include "balance/Catalog.h"
#include "balance/LabRace.h"
#include "balance/WorkerPool.h"
#include "data/OpponentMistakes.h"

namespace lab {

namespace {

constexpr float kNoRival = 60.f;  // the margin written when no opponent came home after the player
constexpr int kReplans = 3;

struct LevelRow {
  int index = 0;
  LevelInfo level;
  int car = 0;
  long earnedBefore = 0;  // every coin the career has paid before this level
  float winRate = 1.f;
  float medianTime = 0.f, medianPlace = 0.f, medianMargin = 0.f;
  long coinsAfter = 0;  // what is left once the level is won, with only the lab's car bought
  bool raced = false;
};

// Plays the economy forward: before each level the player holds the dearest car that all the
// coins paid so far could buy, and retries a level until it is won, collecting the consolation
// coins of the losses a level of that win rate costs on average.
bool Plan(const Catalog& catalog, std::vector<LevelRow>& rows, int seeds) {
  bool changed = false;
  long earned = kStartingCoins;
  for (LevelRow& row : rows) {
    int car = 0;
    for (int id = 0; id < static_cast<int>(catalog.carPrices.size()); ++id)
      if (catalog.carPrices[static_cast<std::size_t>(id)] <= earned) car = id;
    if (car != row.car) row.raced = false;
    changed = changed || !row.raced;
    row.car = car;
    row.earnedBefore = earned;
    float losses = row.winRate > 0.f ? (1.f - row.winRate) / row.winRate : static_cast<float>(seeds);
    earned += row.level.reward + kLossCoins * std::lround(losses);
    row.coinsAfter = earned - catalog.carPrices[static_cast<std::size_t>(car)];
  }
  return changed;
}

RaceSetup SetupFor(const LevelRow& row, int seed, const LabOptions& o) {
  RaceSetup s;
  s.track = row.level.track;
  s.laps = row.level.laps;
  s.playerCar = row.car;
  s.opponentPool = OpponentPool(row.level.difficulty);
  s.opponents = row.level.opponents;
  int d = std::clamp(row.level.difficulty, 1, 20);
  s.mistakes = o.opponentMistakes.empty() ? game::OpponentMistakes(d)
                                          : o.opponentMistakes[static_cast<std::size_t>(d - 1)];
  s.seed = static_cast<std::uint64_t>(1000 * (row.index + 1) + seed + 1);
  s.timeLimit = 300.f * static_cast<float>(row.level.laps);
  return s;
}

float Median(std::vector<float> v) {
  if (v.empty()) return 0.f;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

// Seconds the player was ahead of the next car home (positive) or behind the winner (negative).
float Margin(const RaceRun& run) {
  const CarRun* player = run.Player();
  const CarRun* rival = run.BestOpponent();
  if (player->place == 1) return rival ? rival->finishTime - player->finishTime : kNoRival;
  return rival ? rival->finishTime - player->finishTime : 0.f;
}

void Summarise(LevelRow& row, const RaceRun* runs, int seeds) {
  std::vector<float> times, places, margins;
  int wins = 0;
  for (int k = 0; k < seeds; ++k) {
    const RaceRun& run = runs[k];
    const CarRun* player = run.Player();
    if (!run.ok || !player) continue;
    bool finished = player->finishTime >= 0.f;
    wins += finished && player->place == 1;
    places.push_back(finished ? static_cast<float>(player->place) : static_cast<float>(run.cars));
    if (finished) {
      times.push_back(player->finishTime);
      margins.push_back(Margin(run));
    }
  }
  row.winRate = static_cast<float>(wins) / static_cast<float>(seeds);
  row.medianTime = Median(times);
  row.medianPlace = Median(places);
  row.medianMargin = Median(margins);
  row.raced = true;
}

bool RaceLevels(std::vector<LevelRow>& rows, const LabOptions& o) {
  std::vector<LevelRow*> due;
  for (LevelRow& row : rows)
    if (!row.raced) due.push_back(&row);
  const int count = static_cast<int>(due.size()) * o.seeds;
  std::vector<RaceRun> runs(static_cast<std::size_t>(count));
  bool ok = RunJobs(
      count, o.workers, sizeof(RaceRun), runs.data(),
      [&](int i, void* out) {
        *static_cast<RaceRun*>(out) = RunRace(SetupFor(*due[i / o.seeds], i % o.seeds, o));
      },
      "career, " + std::to_string(due.size()) + " levels x " + std::to_string(o.seeds) + " seeds");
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
  for (int pass = 0; pass < kReplans && Plan(catalog, rows, o.seeds); ++pass) ok = RaceLevels(rows, o) && ok;
  PrintTable(rows, stdout);
  std::filesystem::path dir = o.out;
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
  return ok ? 0 : 1;
}

}  // namespace lab
