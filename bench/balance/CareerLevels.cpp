#include "balance/CareerLevels.h"

#include <algorithm>
#include <cmath>

#include "balance/GameRace.h"
#include "data/OpponentMistakes.h"

namespace lab {

namespace {

std::uint64_t SeedOf(const LevelRow& row, int seed) {
  return static_cast<std::uint64_t>(1000 * (row.index + 1) + seed + 1);
}

int BestCar(const Catalog& catalog, long coins) {
  int best = 0;
  for (std::size_t id = 0; id < catalog.carPrices.size(); ++id) {
    if (catalog.carPrices[id] > coins) continue;
    float rating = catalog.carRatings[id], bestRating = catalog.carRatings[static_cast<std::size_t>(best)];
    if (rating > bestRating ||
        (rating == bestRating && catalog.carPrices[id] > catalog.carPrices[static_cast<std::size_t>(best)]))
      best = static_cast<int>(id);
  }
  return best;
}

constexpr float kNoRival = 60.f;  // the margin written when no opponent came home after the player

}  // namespace

// Before each level the player holds the best car that all the coins paid so far could buy (a
// player who saved for it): the one with the most rating points, the dearer of two that tie; a
// dearer car is not always better (car 6 has handling 3 and nitro 2). The player retries a level
// until it is won, collecting the consolation coins of the losses that win rate costs on average.
bool Plan(const Catalog& catalog, std::vector<LevelRow>& rows, int seeds) {
  bool changed = false;
  long earned = kStartingCoins;
  for (LevelRow& row : rows) {
    int car = BestCar(catalog, earned);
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

float SlackFor(int level, const LabOptions& o) {
  if (o.slack.empty()) return kGameSlack;
  if (o.slack.size() == 1) return o.slack[0];
  return o.slack[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(o.slack.size()) - 1))];
}

float MistakesFor(const LevelInfo& level, const LabOptions& o) {
  int d = std::clamp(level.difficulty, 1, 20);
  return o.opponentMistakes.empty() ? -1.f : o.opponentMistakes[static_cast<std::size_t>(d - 1)];
}

namespace {

RaceSetup SetupFor(const LevelRow& row, int seed, float mistakes) {
  RaceSetup s;
  s.track = row.level.track;
  s.laps = row.level.laps;
  s.playerCar = row.car;
  s.opponentPool = OpponentPool(row.level.difficulty);
  s.opponents = row.level.opponents;
  s.mistakes = mistakes;
  s.seed = SeedOf(row, seed);
  s.timeLimit = 300.f * static_cast<float>(row.level.laps);
  return s;
}

}  // namespace

RaceRun RaceLevel(const LevelRow& row, int seed, float mistakes, const LabOptions& o) {
  if (o.standIn)
    return RunRace(SetupFor(
        row, seed,
        mistakes >= 0.f ? mistakes : game::OpponentSkillAt(row.index, game::Difficulty::Normal).mistakes));
  GameRaceSetup g;
  g.level = row.index;
  g.playerCar = row.car;
  g.seed = SeedOf(row, seed);
  g.mistakes = mistakes;
  g.skill = o.skill;
  g.difficulty = o.difficulty;
  g.slack = SlackFor(row.index, o);
  g.timeLimit = 4.f + 300.f * static_cast<float>(row.level.laps);
  return RunGameRace(g);
}

namespace {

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
  if (player->place == 1 && run.nextHome >= 0.f) return run.nextHome - player->finishTime;
  if (player->place == 1) return rival ? rival->finishTime - player->finishTime : kNoRival;
  return rival ? rival->finishTime - player->finishTime : 0.f;
}

}  // namespace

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

}  // namespace lab
