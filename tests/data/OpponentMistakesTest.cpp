// How the opponents drive by the level's difficulty and the player's choice: one slack number
// that gives mistakes first, then less grip and less gas; every value one a driver can take,
// Easy never harder than Normal nor Normal than Hard, and difficulties outside the catalog's
// clamped.

#include <gtest/gtest.h>

#include "data/OpponentMistakes.h"

namespace game {
namespace {

TEST(OpponentSkill, SlackGivesMistakesThenLessGripAndGas) {
  struct Case {
    float slack, mistakes, cornerShare, pace;
  } cases[] = {{-1.f, 0.f, 0.75f, 1.f}, {0.f, 0.f, 0.75f, 1.f},   {0.5f, 0.5f, 0.75f, 1.f},
               {1.f, 1.f, 0.75f, 1.f},  {2.f, 1.f, 0.675f, 0.9f}, {3.f, 1.f, 0.6f, 0.8f},
               {9.f, 1.f, 0.6f, 0.8f}};
  for (const Case& c : cases) {
    OpponentSkill s = SkillForSlack(c.slack);
    EXPECT_FLOAT_EQ(s.mistakes, c.mistakes) << c.slack;
    EXPECT_FLOAT_EQ(s.cornerShare, c.cornerShare) << c.slack;
    EXPECT_FLOAT_EQ(s.pace, c.pace) << c.slack;
  }
}

TEST(OpponentSkill, EasyIsNeverHarderThanNormalNorNormalThanHard) {
  for (int d = 1; d <= 20; ++d) {
    float easy = OpponentSlack(d, Difficulty::Easy), normal = OpponentSlack(d, Difficulty::Normal),
          hard = OpponentSlack(d, Difficulty::Hard);
    EXPECT_GE(easy, normal) << d;
    EXPECT_GE(normal, hard) << d;
    EXPECT_GE(hard, 0.f) << d;
    EXPECT_LE(easy, 3.f) << d;
  }
  for (Difficulty c : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
    EXPECT_EQ(OpponentSlack(0, c), OpponentSlack(1, c));
    EXPECT_EQ(OpponentSlack(-1, c), OpponentSlack(1, c));
    EXPECT_EQ(OpponentSlack(21, c), OpponentSlack(20, c));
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
