// The catalog: the three default tables, lookups, copies, and one catalog per run.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "data/GameData.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

using game::Car;
using game::GameData;

namespace {

struct CarRow {
  int id;
  const char* name;
  int price, topSpeed, nitro, handling, brakes;
};
struct LevelRow {
  int index, titleNumber, track, difficulty, reward, opponents, laps;
};

// id, name, price, top speed, nitro, handling, brakes
const CarRow kCars[] = {
    {0, "Hydra", 0, 6, 0, 5, 5},
    {1, "Onyx", 5000, 7, 3, 4, 7},
    {2, "Dominion", 25000, 9, 5, 7, 9},
    {3, "Prodigy", 75000, 10, 7, 7, 10},
    {4, "Phantom", 150000, 10, 8, 7, 11},
    {5, "Behemoth", 300000, 12, 10, 8, 12},
    {6, "Viper", 500000, 13, 2, 3, 18},
    {7, "Hercules", 750000, 15, 8, 4, 10},
    {8, "Daydream", 1000000, 16, 15, 10, 17},
    {9, "Supremacy", 1500000, 18, 18, 14, 18},
};
// index, title number, track, difficulty, reward, opponents, laps
const LevelRow kLevels[] = {
    {0, 1, 0, 1, 500, 2, 2},       {1, 2, 1, 2, 1000, 2, 2},      {2, 3, 0, 3, 1000, 3, 2},
    {3, 4, 2, 4, 2000, 4, 2},      {4, 5, 4, 4, 5000, 2, 2},      {5, 6, 2, 5, 10000, 3, 2},
    {6, 7, 5, 6, 15000, 3, 2},     {7, 8, 3, 6, 15000, 3, 2},     {8, 9, 6, 6, 15000, 3, 2},
    {9, 10, 2, 7, 25000, 3, 3},    {10, 11, 1, 7, 25000, 3, 2},   {11, 12, 0, 7, 25000, 3, 2},
    {12, 13, 2, 8, 25000, 3, 2},   {13, 14, 3, 8, 25000, 3, 2},   {14, 15, 4, 8, 25000, 3, 2},
    {15, 16, 5, 9, 25000, 3, 2},   {16, 17, 6, 9, 25000, 3, 2},   {17, 18, 1, 9, 25000, 3, 3},
    {18, 19, 0, 10, 30000, 3, 3},  {19, 20, 2, 10, 30000, 3, 3},  {20, 21, 0, 10, 30000, 3, 3},
    {21, 22, 2, 10, 30000, 3, 4},  {22, 23, 5, 10, 35000, 3, 4},  {23, 24, 3, 11, 35000, 4, 4},
    {24, 25, 7, 11, 35000, 3, 3},  {25, 26, 6, 11, 35000, 6, 2},  {26, 27, 5, 12, 35000, 6, 2},
    {27, 28, 4, 12, 35000, 4, 2},  {28, 29, 7, 13, 35000, 2, 2},  {29, 30, 6, 14, 35000, 3, 5},
    {30, 31, 1, 14, 45000, 3, 3},  {31, 32, 0, 15, 45000, 1, 2},  {32, 33, 2, 15, 45000, 3, 2},
    {33, 34, 3, 15, 45000, 4, 1},  {34, 35, 6, 15, 45000, 5, 2},  {35, 36, 5, 15, 45000, 6, 3},
    {36, 37, 6, 16, 50000, 3, 2},  {37, 38, 5, 16, 50000, 3, 5},  {38, 39, 6, 16, 50000, 4, 4},
    {39, 40, 1, 17, 50000, 5, 5},  {40, 41, 2, 17, 50000, 6, 4},  {41, 42, 3, 17, 50000, 7, 4},
    {42, 43, 4, 18, 50000, 5, 5},  {43, 44, 5, 18, 50000, 6, 3},  {44, 45, 6, 18, 50000, 7, 2},
    {45, 46, 1, 19, 50000, 8, 2},  {46, 47, 0, 19, 50000, 10, 3}, {47, 48, 2, 20, 50000, 10, 3},
    {48, 49, 3, 20, 50000, 10, 7}, {49, 50, 4, 20, 50000, 10, 5},
};
const int kAvatarPrices[] = {0,     1000,  2000,  5000,  7000,  8000,  8000,  8000,  10000, 12500,
                             15000, 17500, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 75000};

class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
  }
  GameData& data() { return *GameData::instance; }
  testing_support::HeadlessWorld w;
};

TEST_F(CatalogTest, CarsMatchTheDefaultTableRowByRow) {
  ASSERT_EQ(data().cars.size(), std::size(kCars));
  for (std::size_t i = 0; i < std::size(kCars); ++i) {
    const Car& c = data().cars[i];
    const CarRow& r = kCars[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.id, r.id);
    EXPECT_EQ(c.carName, r.name);
    EXPECT_EQ(c.carPrice, r.price);
    EXPECT_EQ(c.topSpeed, static_cast<float>(r.topSpeed));
    EXPECT_EQ(c.nitro, static_cast<float>(r.nitro));
    EXPECT_EQ(c.handling, static_cast<float>(r.handling));
    EXPECT_EQ(c.brakes, static_cast<float>(r.brakes));
  }
}

TEST_F(CatalogTest, LevelsMatchTheDefaultTableRowByRow) {
  ASSERT_EQ(data().levels.size(), std::size(kLevels));
  for (const LevelRow& r : kLevels) {
    const game::Level& l = data().levels[static_cast<std::size_t>(r.index)];
    SCOPED_TRACE(l.title);
    EXPECT_EQ(l.title, "LEVEL " + std::to_string(r.titleNumber));
    EXPECT_EQ(l.trackNumber, r.track);
    EXPECT_EQ(l.difficulty, r.difficulty);
    EXPECT_EQ(l.reward, r.reward);
    EXPECT_EQ(l.opponentCars, r.opponents);
    EXPECT_EQ(l.totalLaps, r.laps);
  }
}

TEST_F(CatalogTest, AvatarsMatchTheDefaultTable) {
  ASSERT_EQ(data().avatars.size(), std::size(kAvatarPrices));
  for (std::size_t i = 0; i < std::size(kAvatarPrices); ++i) {
    EXPECT_EQ(data().avatars[i].id, static_cast<int>(i));
    EXPECT_EQ(data().avatars[i].avatarPrice, kAvatarPrices[i]);
  }
}

TEST_F(CatalogTest, LookupsByIdAnswerNoneOutsideTheCatalog) {
  EXPECT_EQ(data().GetCarById(0)->carName, "Hydra");
  EXPECT_EQ(data().GetCarById(0), &data().cars[0]) << "the record itself, not a copy";
  EXPECT_EQ(data().GetCarById(10), nullptr);
  EXPECT_EQ(data().GetCarById(-1), nullptr);
  EXPECT_EQ(data().GetAvatarById(19)->avatarPrice, 75000);
  EXPECT_EQ(data().GetAvatarById(20), nullptr);
}

TEST_F(CatalogTest, ReloadingTheMenuKeepsOneCatalog) {
  GameData* first = GameData::instance.get();
  for (int i = 0; i < 2; ++i) {
    engine::Scenes::Load(content::kMenuScene);
    w.Frames(2);
  }
  EXPECT_EQ(GameData::instance.get(), first);
  EXPECT_EQ(engine::SceneObject::FindAll<GameData>().size(), 1u);
  EXPECT_EQ(data().cars.size(), 10u);
  EXPECT_EQ(data().avatars.size(), 20u);
  EXPECT_EQ(data().levels.size(), 50u);
}

TEST(LevelTest, TheConstructorTakesOpponentsBeforeReward) {
  game::Level l(0, "LEVEL 1", 1, 2, 500, 2);
  EXPECT_EQ(l.opponentCars, 2);
  EXPECT_EQ(l.reward, 500);
  EXPECT_EQ(l.totalLaps, 2);
}

}  // namespace
