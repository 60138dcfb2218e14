// The opponents' mistakes by difficulty: a beginner's field at the bottom, hardly a slip at the
// top, every value one a driver can take, and difficulties outside the catalog's clamped.

#include <gtest/gtest.h>

#include "data/OpponentMistakes.h"

namespace game {
namespace {

TEST(OpponentMistakes, ABeginnersFieldAtTheBottomHardlyASlipAtTheTop) {
  EXPECT_GE(OpponentMistakes(1), 0.8f);
  EXPECT_LE(OpponentMistakes(20), 0.1f);
  for (int d = 1; d <= 20; ++d) {
    EXPECT_GE(OpponentMistakes(d), 0.f) << d;
    EXPECT_LE(OpponentMistakes(d), 1.f) << d;
  }
  EXPECT_EQ(OpponentMistakes(0), OpponentMistakes(1));
  EXPECT_EQ(OpponentMistakes(-1), OpponentMistakes(1));
  EXPECT_EQ(OpponentMistakes(21), OpponentMistakes(20));
}

}  // namespace
}  // namespace game
