// The career: what a finished race pays, unlocks and keeps, as one change of the profile.

#include <gtest/gtest.h>

#include <memory>

#include "data/BestTimes.h"
#include "data/Career.h"
#include "data/GAME.h"
#include "platform/engine/store/Prefs.h"
#include "services/Toast.h"
#include "support/GameOnWatchedStore.h"

using engine::Prefs;
using game::Career;
using game::GAME;
using game::RaceResult;
using testing_support::BatchWatchingStore;

namespace {

// The game started on a watched store holding `seed`.
struct Started : testing_support::GameOnWatchedStore {
  using GameOnWatchedStore::GameOnWatchedStore;
  int coins() const { return GAME::instance->user.coins; }
};

TEST(Career, WhatAFinishPaysUnlocksAndKeeps) {
  struct Case {
    const char* what;
    int level, place, lapMs, raceMs;
    int coins;
    bool unlocks, bestRace, bestLap;
  } cases[] = {
      // LEVEL 5 pays 5000; the stored bests are 80 s (race) and 40 s (lap).
      {"a faster win", 4, 1, 39'000, 79'000, 5000, true, true, true},
      {"a slower win", 4, 1, 41'000, 81'000, 5000, true, false, false},
      {"a loss with the best lap", 4, 2, 39'000, 70'000, 50, false, false, true},
      {"a loss never sets the best race", 4, 3, 0, 60'000, 50, false, false, false},
      {"the last level's win", 49, 1, 0, 500'000, 50000, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Started g({{"Best_RaceMs_Level4", 80'000}, {"Best_LapMs_Level4", 40'000}});
    const int before = g.coins();
    RaceResult r = Career::FinishRace(c.level, c.place, c.lapMs, c.raceMs);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.coins, c.coins);
    EXPECT_EQ(g.coins(), before + c.coins);
    EXPECT_EQ(Prefs::GetInt("QP_Coins"), before + c.coins);
    EXPECT_EQ(Prefs::HasKey("isLevel" + std::to_string(c.level + 1) + "Unlocked"), c.unlocks);
    EXPECT_EQ(r.newBestRace, c.bestRace);
    EXPECT_EQ(r.newBestLap, c.bestLap);
    const std::string level = std::to_string(c.level);
    const bool raceKept = Prefs::GetInt("Best_RaceMs_Level" + level, -1) == c.raceMs;
    const bool lapKept = Prefs::GetInt("Best_LapMs_Level" + level, -1) == c.lapMs;
    EXPECT_EQ(raceKept, c.bestRace);
    EXPECT_EQ(lapKept, c.bestLap);
    EXPECT_EQ(g.store->batches, 1) << "one change";
    EXPECT_TRUE(g.store->alone.empty());
  }
}

// A disk that refuses the change: no coins, no unlock, no best time, in the game as in the store,
// and the player is told.
TEST(Career, ARefusedSaveKeepsNothingAndSaysSo) {
  Started g({{"Best_RaceMs_Level4", 80'000}});
  const int before = g.coins();
  g.store->refuseBatches = true;
  RaceResult r = Career::FinishRace(4, 1, 39'000, 79'000);
  EXPECT_FALSE(r.saved);
  EXPECT_FALSE(r.newBestRace || r.newBestLap);
  EXPECT_EQ(g.coins(), before);
  EXPECT_FALSE(Prefs::HasKey("QP_Coins") && Prefs::GetInt("QP_Coins") != before);
  EXPECT_FALSE(Prefs::HasKey("isLevel5Unlocked"));
  EXPECT_EQ(Prefs::GetInt("Best_RaceMs_Level4"), 80'000);
  EXPECT_FALSE(Prefs::HasKey("Best_LapMs_Level4"));
  EXPECT_EQ(game::Toast::Showing(), GAME::kNotSavedNotice);
}

TEST(BestTimes, ARefusedWriteIsNoNewBest) {
  Started g;
  g.store->refuseBatches = true;
  EXPECT_FALSE(game::BestTimes::RecordWin(0, 70'000));
  EXPECT_FALSE(game::BestTimes::RecordLap(0, 30'000));
  EXPECT_FALSE(game::BestTimes::BestRace(0) || game::BestTimes::BestLap(0));
}

}  // namespace
