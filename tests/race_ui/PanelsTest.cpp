// The win, lose and pause panels: what they show, what they pay and unlock, and how each way out
// of a race leaves the player's record and the game's clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/ProfileKeys.h"
#include "data/RaceTime.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/store/Prefs.h"
#include "platform/social/Social.h"
#include "race_ui/RaceTestWorld.h"
#include "race_ui/UI_WinPanel.h"
#include "services/SocialManager.h"
#include "services/Toast.h"
#include "support/BatchWatchingStore.h"
#include "support/StoreSeed.h"

using engine::Prefs;
using testing_support::RaceTestWorld;

namespace {

// Ends races by reporting finishers to RaceManager or by pressing buttons, without driving to the
// line, then reads the result from the panels, the saved keys, the active scene and the time
// scale. Each world is built for a level index, which decides the track, the opponents and the
// reward. Payouts are measured from kStartingCoins, so it has to match the balance a new world
// starts with. Scene loads wait for the next frames, so the tests look once right after a press
// and again after running two frames.
constexpr int kStartingCoins = 2500;

// The player crosses the line after `opponentsAhead` opponents did.
void Finish(RaceTestWorld& r, int opponentsAhead) {
  game::RaceManager& race = r.race();
  std::vector<game::RaceEntrant*> opponents;
  for (game::RaceEntrant* car : race.raceCars)
    if (car->carType == game::Car::UserType::AI) opponents.push_back(car);
  for (int k = 0; k < opponentsAhead; ++k) race.RaceComplete(*opponents.at(static_cast<std::size_t>(k)));
  race.RaceComplete(*race.myCar);
}

TEST(WinPanel, WinningLevelFivePaysItsRewardAndUnlocksTheNextLevel) {
  RaceTestWorld r(4);  // "LEVEL 5": 5000 coins, two opponents
  r.w.RunFor(6.f);
  std::string time = r.TextAt("HUD/TextTimer");
  int seconds = r.ui().raceSeconds();
  Finish(r, 0);
  EXPECT_TRUE(r.At("WonPanel")->activeSelf());
  EXPECT_FALSE(r.At("LostPanel")->activeSelf());
  EXPECT_EQ(r.TextAt("WonPanel/TextLevelTitle"), "LEVEL 5");
  EXPECT_EQ(r.TextAt("WonPanel/TextReward"), "5000") << "no group separator";
  EXPECT_EQ(r.TextAt("WonPanel/TextPosition"), "1/3");
  EXPECT_EQ(r.TextAt("WonPanel/TextTime"), time) << "the HUD's label at the finish";
  EXPECT_NE(r.At<engine::ui::Image>("WonPanel/ImageTrack")->sprite, nullptr);
  EXPECT_EQ(r.profile().user.coins, kStartingCoins + 5000);
  EXPECT_EQ(Prefs::GetInt("QP_Coins"), kStartingCoins + 5000) << "saved";
  EXPECT_EQ(Prefs::GetInt("isLevel5Unlocked"), 1);
  EXPECT_TRUE(r.At("WonPanel/ButtonNextLevel")->activeSelf());
  EXPECT_FALSE(r.At("WonPanel/ButtonLeaderboard")->activeSelf());
  EXPECT_FALSE(game::AdManager::Requested(game::AdManager::Ask::Interstitial))
      << "the win is seen before any ad";
  r.w.RunFor(1.9f);
  EXPECT_FALSE(r.w.log.Has("ShowWOnAd"));
  r.w.RunFor(0.2f);
  EXPECT_TRUE(r.w.log.Has("ShowWOnAd")) << "2 s after the win panel opened";

  // The scene runs on behind the panel; the race time stands still.
  r.w.RunFor(1.f);
  EXPECT_EQ(r.ui().raceSeconds(), seconds);
  EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
}

// One race time everywhere: the display's timer, the win panel, the share line, the stored best
// and the leaderboard give the race's clock at the finish, the start lights counted (the timer
// used to run a second ahead of the share line: "00:07" against "00:06").
TEST(RaceTime, TheHudThePanelTheShareLineTheBestAndTheLeaderboardAgree) {
  RaceTestWorld r(0);
  r.w.RunFor(6.5f);
  Finish(r, 0);
  const int ms = r.race().raceTimeMilliseconds();
  EXPECT_NEAR(ms, 6500, 40);
  const std::string shown = game::FormatRaceTime(ms, game::RaceTimeDigits::Seconds);
  EXPECT_EQ(shown, "00:06");
  EXPECT_EQ(r.TextAt("HUD/TextTimer"), shown);
  EXPECT_EQ(r.TextAt("WonPanel/TextTime"), shown);
  EXPECT_EQ(Prefs::GetInt("Best_RaceMs_Level0"), ms);
  r.At<engine::ui::Button>("WonPanel/ButtonShare")->Press();
  EXPECT_TRUE(r.w.log.Has("Clipboard: I won LEVEL 1 in " + shown + " in Nitro Circuit"));
  auto rows = game::SocialManager::BestTimeRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].bestTime, game::FormatRaceTime(ms));
  EXPECT_EQ(rows[0].bestTime.substr(0, 5), shown) << "the long form is the short one with hundredths";
}

// The win panel shows the race's best lap, and "NEW RECORD" only when a best time the profile
// held fell in this race (a first best is no record broken).
TEST(WinPanel, ShowsTheBestLapAndNewRecordWhenABestTimeFalls) {
  struct Case {
    const char* what;
    int storedLapMs;  // 0: none stored
    bool record;
  } cases[] = {
      {"no best yet", 0, false}, {"a slower best lap", 600000, true}, {"a faster best lap", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaceTestWorld r(0);
    if (c.storedLapMs) Prefs::SetInt(game::BestLapKey(0), c.storedLapMs);
    Prefs::SetInt(game::BestRaceKey(0), 1);  // the race's best time stands
    r.w.RunFor(6.f);                         // released at 4 s: a lap of about 2 s
    r.race().LapCompleted(*r.race().myCar);
    Finish(r, 0);
    EXPECT_EQ(r.TextAt("WonPanel/TextBestLap"),
              game::RaceUI::FormatLapTime(r.race().result().lapMs / 1000.f));
    EXPECT_NEAR(r.race().result().lapMs, 2000, 60);
    EXPECT_EQ(r.At("WonPanel/NewRecord")->activeSelf(), c.record);
  }
  // A faster race than the stored best is a record too.
  RaceTestWorld r(0);
  Prefs::SetInt(game::BestRaceKey(0), 600000);
  r.w.RunFor(6.f);
  Finish(r, 0);
  EXPECT_TRUE(r.At("WonPanel/NewRecord")->activeSelf());
}

TEST(LosePanel, ThirdOfFourShowsThePlaceAndPaysFifty) {
  RaceTestWorld r(2);  // "LEVEL 3": three opponents
  Finish(r, 2);
  EXPECT_TRUE(r.At("LostPanel")->activeSelf());
  EXPECT_FALSE(r.At("WonPanel")->activeSelf());
  EXPECT_EQ(r.TextAt("LostPanel/TextPosition"), "3/4");
  EXPECT_EQ(r.TextAt("LostPanel/TextReward"), "50");
  EXPECT_EQ(r.TextAt("LostPanel/TextLevelTitle"), "LEVEL 3");
  EXPECT_EQ(Prefs::GetInt("QP_Coins"), kStartingCoins + 50);
  // HasKey tells a key that was never written from one that holds 0, which GetInt could not.
  EXPECT_FALSE(Prefs::HasKey("isLevel3Unlocked")) << "a loss unlocks nothing";
  EXPECT_FALSE(r.At("LostPanel/ButtonLeaderboard")->activeSelf());
  EXPECT_TRUE(r.w.log.Has("ShowLostAd"));
}

TEST(WinPanel, TheLastLevelHidesNextLevelButStillPaysAndWritesTheKeyAfterIt) {
  RaceTestWorld r(49);
  Finish(r, 0);
  EXPECT_FALSE(r.At("WonPanel/ButtonNextLevel")->activeSelf());
  EXPECT_EQ(r.TextAt("WonPanel/TextPosition"), "1/11");
  EXPECT_EQ(Prefs::GetInt("QP_Coins"), kStartingCoins + 50000);
  EXPECT_EQ(Prefs::GetInt("isLevel50Unlocked"), 1) << "an index no level has";
  // The hidden button cannot be pressed, so the handler is called directly: it must itself notice
  // that index 50 does not exist.
  r.At("WonPanel")->GetComponent<game::UI_WinPanel>()->NextLevel();
  EXPECT_FALSE(r.w.engine.scenes().hasPendingLoad()) << "no next level, no load";
}

TEST(WinPanel, NextLevelHandsTheNextLevelToTheRaceBeforeItLoads) {
  RaceTestWorld r(4);
  Finish(r, 0);
  r.At<engine::ui::Button>("WonPanel/ButtonNextLevel")->Press();
  // Written at the press; the load itself happens between frames.
  EXPECT_EQ(Prefs::GetInt("QP_Level"), 5);
  // Level index 5 runs on another track than index 4, so the scene name below shows whether the
  // load used these new keys.
  EXPECT_EQ(Prefs::GetInt("QP_TrackNumber"), 2);
  EXPECT_EQ(Prefs::GetInt("QP_Difficulty"), 5);
  EXPECT_EQ(Prefs::GetInt("QP_TotalLaps"), 2);
  // The press has merely asked for the load; the old scene stays active until frames run.
  EXPECT_EQ(engine::Scenes::ActiveName(), "Track4");
  r.w.Frames(2);
  EXPECT_EQ(engine::Scenes::ActiveName(), "Track2");
  // race() is asked for again after the load, so these values come from the new scene's manager,
  // which took the level from the saved keys.
  EXPECT_EQ(r.race().levelID, 5);
  EXPECT_EQ(r.race().totalOpponentCars, 3);
}

TEST(ResultPanels, ShowingOneHidesTheOther) {
  RaceTestWorld r;
  r.ui().ShowWonPanel();
  r.ui().ShowLostPanel();
  EXPECT_FALSE(r.At("WonPanel")->activeSelf());
  EXPECT_TRUE(r.At("LostPanel")->activeSelf());
  r.ui().ShowWonPanel();
  EXPECT_TRUE(r.At("WonPanel")->activeSelf());
  EXPECT_FALSE(r.At("LostPanel")->activeSelf());
  r.ui().HideWonLostPanel();
  EXPECT_FALSE(r.At("WonPanel")->activeSelf());
  EXPECT_FALSE(r.At("LostPanel")->activeSelf());
  EXPECT_EQ(r.profile().user.coins, kStartingCoins) << "a panel shows a result; it pays nothing";
  EXPECT_EQ(Prefs::GetInt("QP_Coins", kStartingCoins), kStartingCoins);
}

TEST(ResultPanels, LeaderboardShowsTheScreenOnceAndShareDoesNothing) {
  RaceTestWorld r;
  Finish(r, 0);
  // The count does not belong to this world and earlier tests may have raised it, so the test
  // checks the increase.
  int shown = social::LeaderboardShownCount();
  auto saved = r.w.engine.store().Entries();
  r.At("WonPanel")->GetComponent<game::UI_WinPanel>()->ShowLeaderboard();
  EXPECT_EQ(social::LeaderboardShownCount(), shown + 1);
  r.At<engine::ui::Button>("WonPanel/ButtonShare")->Press();
  EXPECT_EQ(r.w.engine.store().Entries().size(), saved.size());
  EXPECT_FALSE(r.w.engine.scenes().hasPendingLoad());
}

TEST(PausePanel, PauseStopsGameTimeAndResumeAsksForOneInterstitial) {
  RaceTestWorld r;
  r.w.RunFor(5.f);
  r.At<engine::ui::Button>("HUD/ButtonPause")->Press();
  EXPECT_TRUE(r.At("PausePanel")->activeSelf());
  EXPECT_EQ(engine::GameTime::timeScale(), 0.f);
  int seconds = r.ui().raceSeconds();
  r.w.RunFor(2.f);
  EXPECT_EQ(r.ui().raceSeconds(), seconds);
  EXPECT_FALSE(game::AdManager::Requested(game::AdManager::Ask::Interstitial));
  r.At<engine::ui::Button>("PausePanel/ButtonResume")->Press();
  EXPECT_FALSE(r.At("PausePanel")->activeSelf());
  EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
  EXPECT_TRUE(game::AdManager::Requested(game::AdManager::Ask::Interstitial));
  EXPECT_EQ(r.w.log.Count("ShowpauseAd"), 1);
}

// Every way out of a race mid-lap clears every car's lap state before the scene goes; game time
// runs again.
TEST(PausePanel, RestartAndHomeClearEveryLapCountAndRestoreTime) {
  struct Case {
    const char* button;
    const char* scene;
  } cases[] = {{"PausePanel/ButtonRestart", "Track0"}, {"PausePanel/ButtonHome", "Menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RaceTestWorld r;
    r.w.RunFor(5.f);
    game::RaceEntrant* player = r.race().myCar;
    for (game::RaceEntrant* car : r.race().raceCars) {
      car->currentLap = 1;
      car->currentWaypoint = 7;
      car->waypointsInCurrentLap = {0, 1, 2, 3, 4, 5, 6, 7};
    }
    r.At<engine::ui::Button>("HUD/ButtonPause")->Press();
    r.At<engine::ui::Button>(c.button)->Press();
    EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
    // Cleared at the press; the entrants go with the scene, which loads between frames.
    EXPECT_EQ(player->currentLap, 0);
    EXPECT_EQ(player->currentWaypoint, 0);
    EXPECT_TRUE(player->waypointsInCurrentLap.empty());
    r.w.Frames(2);
    EXPECT_EQ(engine::Scenes::ActiveName(), c.scene);
  }
}

// The result panels' ways out leave the same way (RaceManager::Leave): the lap state cleared,
// game time running again (a pause after the finish included), the scene loaded.
TEST(ResultPanels, TheirWaysOutClearTheLapStateRestoreTimeAndLoadTheirScene) {
  struct Case {
    int opponentsAhead;
    const char* button;
    const char* scene;
  } cases[] = {{0, "WonPanel/ButtonHome", "Menu"},
               {0, "WonPanel/ButtonNextLevel", "Track1"},
               {1, "LostPanel/ButtonRestart", "Track0"},
               {1, "LostPanel/ButtonHome", "Menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RaceTestWorld r;
    r.w.RunFor(5.f);
    Finish(r, c.opponentsAhead);
    r.w.Frames(1);
    game::RaceEntrant* player = r.race().myCar;
    player->currentLap = 1;
    r.ui().ShowPausePanel();
    r.At<engine::ui::Button>(c.button)->Press();
    EXPECT_EQ(player->currentLap, 0);
    EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
    r.w.Frames(2);
    EXPECT_EQ(engine::Scenes::ActiveName(), c.scene);
  }
}

using testing_support::BatchWatchingStore;

TEST(WinPanel, TheRewardAndTheUnlockAreOneChangeAndSoAreTheNextLevelKeys) {
  RaceTestWorld r(4);
  auto owned = std::make_unique<BatchWatchingStore>();
  BatchWatchingStore& store = *owned;
  for (const auto& e : r.w.engine.store().Entries()) testing_support::SeedStore(store, {{e.key, e.value}});
  store.Forget();  // what the race found in the profile, not what the win writes
  r.w.engine.SetStore(std::move(owned));
  r.w.RunFor(1.f);
  Finish(r, 0);
  r.At("WonPanel")->GetComponent<game::UI_WinPanel>()->NextLevel();
  EXPECT_EQ(store.alone, std::vector<std::string>{}) << "every write of a win joins a batch";
  EXPECT_EQ(store.batches, 2) << "the win (coins, unlock, best time) and the next level's keys";
  for (const char* key : {"QP_Coins", "isLevel5Unlocked", "Best_RaceMs_Level4", "QP_Level", "QP_TrackNumber",
                          "QP_Difficulty", "QP_TotalLaps"})
    EXPECT_NE(std::find(store.inBatch.begin(), store.inBatch.end(), key), store.inBatch.end()) << key;
}

// A disk that refuses the win's batch: the coins and the unlock stay unpaid in the game as in the
// store (a later save of another key must not pay them half), the player is told, and the next
// level does not start on hand-off keys that were not written.
TEST(ResultPanels, ARefusedSaveLeavesTheRecordAndTheStoreAsTheyWereAndSaysSo) {
  for (int opponentsAhead : {0, 1}) {
    RaceTestWorld r(4);
    auto owned = std::make_unique<BatchWatchingStore>();
    BatchWatchingStore& store = *owned;
    for (const auto& e : r.w.engine.store().Entries()) testing_support::SeedStore(store, {{e.key, e.value}});
    r.w.engine.SetStore(std::move(owned));
    r.w.RunFor(1.f);
    store.refuseBatches = true;
    Finish(r, opponentsAhead);
    const char* what = opponentsAhead ? "a loss" : "a win";
    EXPECT_EQ(r.profile().user.coins, kStartingCoins) << what;
    EXPECT_EQ(Prefs::GetInt("QP_Coins", kStartingCoins), kStartingCoins) << what;
    EXPECT_FALSE(Prefs::HasKey("isLevel5Unlocked")) << what;
    EXPECT_FALSE(Prefs::HasKey("Best_RaceMs_Level4")) << what << ": no best time kept either";
    EXPECT_FALSE(r.race().result().saved || r.race().result().newBestRace) << what;
    EXPECT_EQ(game::Toast::Showing(), game::GAME::kNotSavedNotice) << what;
    if (opponentsAhead == 0) {
      r.At("WonPanel")->GetComponent<game::UI_WinPanel>()->NextLevel();
      EXPECT_FALSE(r.w.engine.scenes().hasPendingLoad()) << "the next level is not handed over";
    }
  }
}

TEST(ResultPanels, PaymentsOnABalanceNearTheLargestCountStopThere) {
  constexpr std::int32_t kMost = 2147483647;
  for (int opponentsAhead : {0, 1}) {
    RaceTestWorld r(4);
    // Room is left for 10 coins. The win's 5000 would go past the largest 32-bit signed value, so
    // the balance must stop there and not wrap to a negative number.
    r.profile().user.coins = kMost - 10;
    Finish(r, opponentsAhead);
    EXPECT_EQ(r.profile().user.coins, kMost) << (opponentsAhead ? "a loss" : "a win");
    EXPECT_EQ(Prefs::GetInt("QP_Coins"), kMost);
  }
}

}  // namespace
