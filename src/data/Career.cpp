/*
 * Turns a finished race into coins, an unlock and best times. The stored times are compared first,
 * then one profile change writes everything, and the new-best flags follow from whether that
 * change was saved. Without a profile or catalog the result goes back with no coins and nothing
 * stored.
 */
#include "data/Career.h"

#include <string>

#include "data/BestTimes.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "data/RaceTime.h"
#include "platform/engine/core/Log.h"

namespace game {

namespace {

// A level outside the catalog pays 0 instead of indexing past the list.
std::int32_t RewardOf(int level) {
  const auto& levels = GameData::instance->levels;
  if (level < 0 || level >= static_cast<int>(levels.size())) return 0;
  return levels[static_cast<std::size_t>(level)].reward;
}

void LogBest(const char* what, int level, std::int32_t ms) {
  engine::Log::Info(std::string(what) + " of level " + std::to_string(level) + ": " + FormatRaceTime(ms));
}

}  // namespace

RaceResult Career::FinishRace(int level, int place, std::int32_t lapMs, std::int32_t raceMs) {
  RaceResult r;
  r.level = level;
  r.place = place;
  r.raceMs = raceMs;
  r.lapMs = lapMs;
  if (!GAME::instance || !GameData::instance) {
    engine::Log::Error("Career: no profile or catalog loaded, so the race's result is not kept");
    return r;
  }
  r.coins = r.won() ? RewardOf(level) : kConsolationCoins;
  const bool bestRace = r.won() && BestTimes::BeatsRace(level, raceMs);
  const bool bestLap = BestTimes::BeatsLap(level, lapMs);
  // Asked before the change writes anything: afterwards a new best would itself count as held, and
  // a level's first win would show as a record.
  const bool heldRace = BestTimes::BestRace(level).has_value(),
             heldLap = BestTimes::BestLap(level).has_value();
  GAME& game = *GAME::instance;
  r.saved = game.Change([&](GAME::UserGameData& u) { u.coins = GAME::WithEarned(u.coins, r.coins); },
                        [&] {
                          if (r.won()) game.UnlockLevel(level + 1);
                          if (bestRace) BestTimes::WriteRace(level, raceMs);
                          if (bestLap) BestTimes::WriteLap(level, lapMs);
                        });
  r.newBestRace = r.saved && bestRace;
  r.newBestLap = r.saved && bestLap;
  r.newRecord = (r.newBestRace && heldRace) || (r.newBestLap && heldLap);
  if (r.newBestLap) LogBest("Best lap", level, lapMs);
  if (r.newBestRace) LogBest("Best time", level, raceMs);
  return r;
}

}  // namespace game
