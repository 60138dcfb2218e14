// A driver's mistakes: none from a flawless driver, a late start and slipped corners from a
// beginner, the same slips from the same luck.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/GameTime.h"
#include "platform/vehicle/DriverMistakes.h"

using vehicle::DriverMistakes;

namespace {

constexpr float kStep = engine::Clock::kStepSeconds;

struct Drive {
  float heldFor = 0.f;  // seconds with no gas allowed at the start
  int slips = 0;
  std::vector<float> speedScales;
};

// A lap of straights and corners: every 200 m a braking zone 40 m long, at 30 m/s throughout.
Drive Race(float amount, std::uint32_t seed, float seconds = 120.f) {
  DriverMistakes m;
  m.Reset(amount, seed);
  Drive d;
  float driven = 0.f;
  for (float t = 0.f; t < seconds; t += kStep) {
    driven += 30.f * kStep;
    bool braking = static_cast<int>(driven) % 200 < 40;
    DriverMistakes::Slip s = m.Step(30.f, braking ? 20.f : 35.f, driven);
    if (s.gasCap <= 0.f) d.heldFor += kStep;
    d.speedScales.push_back(s.speedScale);
  }
  d.slips = m.slips();
  return d;
}

TEST(DriverMistakes, AFlawlessDriverNeverSlips) {
  Drive d = Race(0.f, 7);
  EXPECT_EQ(d.heldFor, 0.f);
  EXPECT_EQ(d.slips, 0);
  for (float s : d.speedScales) ASSERT_EQ(s, 1.f);
  DriverMistakes m;
  m.Reset(0.f, 7);
  EXPECT_EQ(m.CornerCaution(), 1.f);
}

TEST(DriverMistakes, ABeginnerStartsLateAndGetsCornersWrong) {
  int slips = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Drive d = Race(1.f, seed);
    EXPECT_GE(d.heldFor, 0.3f - kStep) << seed;
    EXPECT_LE(d.heldFor, 1.2f + kStep) << seed;
    slips += d.slips;
  }
  // 18 braking zones a race: a beginner gets about half of them wrong.
  EXPECT_GT(slips, 20 * 18 / 4);
  EXPECT_LT(slips, 20 * 18 * 3 / 4);
  DriverMistakes m;
  m.Reset(1.f, 1);
  EXPECT_LT(m.CornerCaution(), 0.7f);
}

TEST(DriverMistakes, FewerMistakesForAnAbleDriver) {
  int beginner = 0, able = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    beginner += Race(1.f, seed).slips;
    able += Race(0.2f, seed).slips;
  }
  EXPECT_LT(able * 3, beginner);
}

TEST(DriverMistakes, TheSameLuckGivesTheSameSlips) {
  Drive a = Race(0.6f, 42), b = Race(0.6f, 42), c = Race(0.6f, 43);
  EXPECT_EQ(a.speedScales, b.speedScales);
  EXPECT_EQ(a.heldFor, b.heldFor);
  EXPECT_NE(a.speedScales, c.speedScales);
}

}  // namespace
