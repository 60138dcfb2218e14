// The opponents' mistakes by difficulty: a beginner's at the bottom, few at the top, and every
// value a driver can take.

#include <gtest/gtest.h>

#include "data/OpponentMistakes.h"

namespace game {
namespace {

TEST(OpponentMistakes, ManyAtTheBottomFewAtTheTopAndClampedOutside) {
  EXPECT_EQ(OpponentMistakes(1), 1.f);
  EXPECT_LT(OpponentMistakes(20), 0.25f);
  EXPECT_GT(OpponentMistakes(1), OpponentMistakes(10));
  EXPECT_GT(OpponentMistakes(10), OpponentMistakes(20));
  EXPECT_EQ(OpponentMistakes(0), OpponentMistakes(1));
  EXPECT_EQ(OpponentMistakes(-1), OpponentMistakes(1));
  EXPECT_EQ(OpponentMistakes(21), OpponentMistakes(20));
  for (int d = 1; d <= 20; ++d) {
    EXPECT_GE(OpponentMistakes(d), 0.f) << d;
    EXPECT_LE(OpponentMistakes(d), 1.f) << d;
  }
}

}  // namespace
}  // namespace game
