// The catalog: what its cars, levels and avatars must hold, lookups, and one catalog per run.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/audio/EngineSounds.h"
#include "content/cars/CarBodies.h"
#include "content/tracks/TrackDef.h"
#include "data/CarTuning.h"
#include "data/GameData.h"
#include "data/OpponentPools.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

using game::Car;
using game::GameData;

namespace {

class CatalogTest : public ::testing::Test {
 protected:
  // Content is registered before the scene that uses it is loaded. The catalog must exist when
  // this returns, because data() dereferences the instance without a check.
  void SetUp() override {
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
  }
  GameData& data() { return *GameData::instance; }
  testing_support::HeadlessWorld w;
};

// What every car of the catalog must have, whatever the table says: its place as its id, a price
// above the car before it (the first free), ratings on the 0 to 20 scale, a body, an engine sound
// of its own and a tuning a controller can drive with, for the player and an opponent alike.
TEST_F(CatalogTest, EveryCarIsPricedAboveTheLastRatedZeroToTwentyAndHasABodyASoundAndATuning) {
  ASSERT_FALSE(data().cars.empty());
  EXPECT_EQ(data().cars.front().carPrice, 0) << "the starting car is free";
  std::set<std::string> names;
  for (std::size_t i = 0; i < data().cars.size(); ++i) {
    const Car& c = data().cars[i];
    SCOPED_TRACE(c.carName);
    EXPECT_EQ(c.id, static_cast<int>(i));
    EXPECT_TRUE(names.insert(c.carName).second) << "a name of its own";
    if (i > 0) {
      EXPECT_GT(c.carPrice, data().cars[i - 1].carPrice);
    }
    for (float rating : {c.topSpeed, c.nitro, c.handling, c.brakes}) {
      EXPECT_GE(rating, 0.f);
      EXPECT_LE(rating, 20.f);
    }
    EXPECT_LT(c.id, content::kCarModels) << "a body";
    EXPECT_LT(c.id, content::kEngineModels) << "an engine sound of its own";
    EXPECT_FALSE(content::EngineSound(c.id).samples.empty());
    for (Car::UserType driver : {Car::UserType::PLAYER, Car::UserType::AI}) {
      const game::CarTuning t = game::TuningFor(c, driver);
      for (float v : {t.steeringAngle, t.maxSpeed, t.engineTorque, t.brakeTorque}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(v, 0.f);
      }
    }
  }
}

// The levels make a career: titled in order, on a track that exists, difficulty 1 to 20 and a
// reward that never fall, at least one opponent whose pool holds catalog cars, at least a lap.
TEST_F(CatalogTest, TheLevelsClimbInDifficultyAndRewardOnTracksThatExist) {
  ASSERT_FALSE(data().levels.empty());
  for (std::size_t i = 0; i < data().levels.size(); ++i) {
    const game::Level& l = data().levels[i];
    SCOPED_TRACE(l.title);
    EXPECT_EQ(l.title, "LEVEL " + std::to_string(i + 1));
    EXPECT_GE(l.trackNumber, 0);
    EXPECT_LT(l.trackNumber, content::kTrackCount);
    EXPECT_GE(l.difficulty, 1);
    EXPECT_LE(l.difficulty, 20);
    EXPECT_GT(l.reward, 0);
    EXPECT_GE(l.opponentCars, 1);
    EXPECT_GE(l.totalLaps, 1);
    if (i > 0) {
      EXPECT_GE(l.difficulty, data().levels[i - 1].difficulty);
      EXPECT_GE(l.reward, data().levels[i - 1].reward);
    }
    const std::vector<int>& pool = game::OpponentPool(l.difficulty);
    EXPECT_FALSE(pool.empty());
    for (int id : pool) EXPECT_NE(data().GetCarById(id), nullptr) << id;
  }
}

TEST_F(CatalogTest, AvatarsAreNumberedInOrderAndPricedNeverBelowTheOneBefore) {
  ASSERT_FALSE(data().avatars.empty());
  EXPECT_EQ(data().avatars.front().avatarPrice, 0) << "the starting avatar is free";
  for (std::size_t i = 0; i < data().avatars.size(); ++i) {
    EXPECT_EQ(data().avatars[i].id, static_cast<int>(i));
    if (i > 0) {
      EXPECT_GE(data().avatars[i].avatarPrice, data().avatars[i - 1].avatarPrice) << i;
    }
  }
}

TEST_F(CatalogTest, LookupsByIdAnswerNoneOutsideTheCatalog) {
  EXPECT_EQ(data().GetCarById(0)->carName, "Hydra");
  // Compares addresses, because a change made through the returned pointer has to reach the
  // catalog.
  EXPECT_EQ(data().GetCarById(0), &data().cars[0]) << "the record itself, not a copy";
  // Ids run from 0 to 9, so 10 is the first past the end and -1 the first before the start.
  EXPECT_EQ(data().GetCarById(10), nullptr);
  EXPECT_EQ(data().GetCarById(-1), nullptr);
  EXPECT_EQ(data().GetAvatarById(19)->avatarPrice, 75000);
  EXPECT_EQ(data().GetAvatarById(20), nullptr);
}

TEST_F(CatalogTest, ReloadingTheMenuKeepsOneCatalog) {
  // Kept as a bare address to compare after the reloads, which shows that the first catalog
  // survives rather than being replaced by an equal one.
  GameData* first = GameData::instance.get();
  for (int i = 0; i < 2; ++i) {
    engine::Scenes::Load(content::kMenuScene);
    w.Frames(2);
  }
  EXPECT_EQ(GameData::instance.get(), first);
  // The instance alone would not reveal a second catalog left in the scene, so the live components
  // are counted too.
  EXPECT_EQ(engine::SceneObject::FindAll<GameData>().size(), 1u);
  // The sizes also show that a reload does not append the tables again, which would make 20 cars
  // after one reload.
  EXPECT_EQ(data().cars.size(), 10u);
  EXPECT_EQ(data().avatars.size(), 20u);
  EXPECT_EQ(data().levels.size(), 50u);
}

TEST(LevelTest, TheConstructorTakesOpponentsBeforeReward) {
  // Opponents come fourth and reward fifth, the reverse of the level table's columns. Both are
  // ints, so a swap would compile and give 500 opponents for a reward of 2.
  game::Level l(0, "LEVEL 1", 1, 2, 500, 2);
  EXPECT_EQ(l.opponentCars, 2);
  EXPECT_EQ(l.reward, 500);
  EXPECT_EQ(l.totalLaps, 2);
}

}  // namespace
