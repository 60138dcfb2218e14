// How the opponents drive by the level and the player's choice: one slack number that gives
// mistakes first, then less grip and less gas (below 0, more engine and then grip); every value one a driver
// can take, Easy never harder than Normal nor Normal than Hard, and levels outside the catalog clamped.

#include <gtest/gtest.h>

#include "data/OpponentMistakes.h"

namespace game {
namespace {

TEST(OpponentSkill, SlackGivesMistakesThenLessGripAndGas) {
  struct Case {
    float slack, mistakes, cornerShare, pace, power, grip;
  } cases[] = {{-8.f, 0.f, 0.75f, 1.f, 1.3f, 1.3f}, {-6.f, 0.f, 0.75f, 1.f, 1.3f, 1.3f},
               {-4.f, 0.f, 0.75f, 1.f, 1.3f, 1.1f}, {-3.f, 0.f, 0.75f, 1.f, 1.3f, 1.f},
               {-1.f, 0.f, 0.75f, 1.f, 1.1f, 1.f},  {0.f, 0.f, 0.75f, 1.f, 1.f, 1.f},
               {0.5f, 0.5f, 0.75f, 1.f, 1.f, 1.f},  {1.f, 1.f, 0.75f, 1.f, 1.f, 1.f},
               {2.f, 1.f, 0.675f, 0.9f, 1.f, 1.f},  {3.f, 1.f, 0.6f, 0.8f, 1.f, 1.f},
               {5.f, 1.f, 0.45f, 0.6f, 1.f, 1.f},   {6.f, 1.f, 0.375f, 0.5f, 1.f, 1.f},
               {8.f, 1.f, 0.375f, 0.4f, 1.f, 1.f},  {10.f, 1.f, 0.375f, 0.3f, 1.f, 1.f},
               {12.f, 1.f, 0.375f, 0.3f, 1.f, 1.f}};
  for (const Case& c : cases) {
    OpponentSkill s = SkillForSlack(c.slack);
    EXPECT_FLOAT_EQ(s.mistakes, c.mistakes) << c.slack;
    EXPECT_FLOAT_EQ(s.cornerShare, c.cornerShare) << c.slack;
    EXPECT_FLOAT_EQ(s.pace, c.pace) << c.slack;
    EXPECT_FLOAT_EQ(s.power, c.power) << c.slack;
    EXPECT_FLOAT_EQ(s.grip, c.grip) << c.slack;
  }
}

TEST(OpponentSkill, EasyIsNeverHarderThanNormalNorNormalThanHard) {
  for (int d = 0; d < kSlackLevels; ++d) {
    float easy = OpponentSlack(d, Difficulty::Easy), normal = OpponentSlack(d, Difficulty::Normal),
          hard = OpponentSlack(d, Difficulty::Hard);
    EXPECT_GE(easy, normal) << d;
    EXPECT_GE(normal, hard) << d;
    EXPECT_GE(hard, kLeastSlack) << d;
    EXPECT_LE(easy, kMostSlack) << d;
  }
  for (Difficulty c : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
    EXPECT_EQ(OpponentSlack(-1, c), OpponentSlack(0, c));
    EXPECT_EQ(OpponentSlack(kSlackLevels, c), OpponentSlack(kSlackLevels - 1, c));
    Difficulty back = Difficulty::Normal;
    EXPECT_TRUE(ParseDifficulty(DifficultyName(c), back));
    EXPECT_EQ(back, c);
  }
  Difficulty kept = Difficulty::Hard;
  for (const char* bad : {"", "Easy", "medium", "normal "}) {
    EXPECT_FALSE(ParseDifficulty(bad, kept)) << bad;
    EXPECT_EQ(kept, Difficulty::Hard);
  }
}

}  // namespace
}  // namespace game
