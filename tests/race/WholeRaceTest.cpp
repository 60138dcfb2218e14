// Whole races of "LEVEL 1" with the player's car on the virtual player: every car finishes and
// is in the finishing order once, and the same seed gives the same race to the last bit.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/OpponentMistakes.h"
#include "platform/engine/store/Prefs.h"
#include "platform/vehicle/AIDriver.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using testing_support::RaceRun;

TEST(WholeRace, EveryCarFinishesAndIsInTheFinishingOrderOnce) {
  RaceRun run(0, 0, 3);
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_TRUE(run.RunUntilFinished(600.f))
      << run.finishes.size() << " of " << run.spawnOrder.size() << " finished";
  RaceManager* race = run.race();
  ASSERT_EQ(race->raceWinners.size(), 3u);
  std::set<const RaceEntrant*> once(race->raceWinners.begin(), race->raceWinners.end());
  EXPECT_EQ(once.size(), 3u);
  EXPECT_GT(run.playerPlace(), 0);
  EXPECT_GT(run.playerTime(), 4.f + 2 * 25.f) << "two laps of Track0 after the lights";
}

TEST(WholeRace, TheSameSeedGivesTheSameRaceBitForBit) {
  struct Result {
    std::vector<RaceRun::Finish> finishes;
    engine::Vector3 playerAtFinish;
  };
  auto race = [] {
    RaceRun run(0, 0, 11);
    Result r;
    run.RunUntilFinished(600.f, true);
    r.finishes = run.finishes;
    r.playerAtFinish = run.spawnOrder.at(0)->thisCarObject->transform().position();
    return r;
  };
  Result a = race(), b = race();
  ASSERT_EQ(a.finishes.size(), b.finishes.size());
  ASSERT_FALSE(a.finishes.empty());
  for (std::size_t k = 0; k < a.finishes.size(); ++k) {
    EXPECT_EQ(a.finishes[k].car, b.finishes[k].car);
    EXPECT_EQ(a.finishes[k].modelId, b.finishes[k].modelId);
    EXPECT_EQ(std::memcmp(&a.finishes[k].time, &b.finishes[k].time, sizeof(float)), 0);
  }
  EXPECT_EQ(std::memcmp(&a.playerAtFinish, &b.playerAtFinish, sizeof(engine::Vector3)), 0);
}

// The player's difficulty choice, as the settings store it, sets every opponent of the race alike;
// a stored value that is none of the three races as Normal.
TEST(WholeRace, TheDifficultyChoiceSetsEveryOpponentAlike) {
  struct Case {
    const char* stored;
    Difficulty choice;
  } cases[] = {{"easy", Difficulty::Easy}, {"hard", Difficulty::Hard}, {"brutal", Difficulty::Normal}};
  for (const Case& c : cases) {
    RaceRun run(4, 0, 5);  // LEVEL 5
    ASSERT_TRUE(run.error.empty()) << run.error;
    engine::Prefs::SetString("Settings_Difficulty", c.stored);
    run.Frame();
    ASSERT_TRUE(run.race());
    EXPECT_EQ(run.race()->playerDifficulty, c.choice) << c.stored;
    const OpponentSkill want = OpponentSkillAt(4, c.choice);
    EXPECT_EQ(run.race()->levelID, 4);
    std::vector<vehicle::AIDriver*> drivers = engine::SceneObject::FindAll<vehicle::AIDriver>();
    ASSERT_EQ(drivers.size(), 2u);
    for (const vehicle::AIDriver* d : drivers) {
      EXPECT_FLOAT_EQ(d->mistakes, want.mistakes) << c.stored;
      EXPECT_FLOAT_EQ(d->cornerShare, want.cornerShare) << c.stored;
      EXPECT_FLOAT_EQ(d->pace, want.pace) << c.stored;
    }
  }
}

}  // namespace
}  // namespace game
