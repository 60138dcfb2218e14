// The limits of a person's hand for the virtual player's human mode, and the mode in a race.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/HumanHand.h"
#include "support/RaceRun.h"

using app::HumanHand;
using app::RaceView;

namespace {

constexpr float kFrame = 1.f / 60.f;

RaceView At(float x) {
  RaceView v;
  v.me.position = {x, 0.f, 0.f};
  return v;
}

TEST(HumanHand, SeesLateDecidesTenTimesASecondAndKeepsAFingerDown) {
  HumanHand hand;
  hand.Reset(1);
  // The view a quarter of a second old, once that much has been seen.
  float seen = 0.f;
  for (int i = 1; i <= 60; ++i) seen = hand.See(At(static_cast<float>(i) * kFrame), kFrame).me.position.x;
  EXPECT_NEAR(seen, 1.f - hand.reactionSeconds, kFrame + 1e-4f);
  int decisions = 0;
  for (int i = 0; i < 60; ++i) decisions += hand.TimeToDecide(kFrame);
  EXPECT_GE(decisions, 9);
  EXPECT_LE(decisions, 11);
  // A finger moved from the gas to the brake stays there for the hold, whatever is asked.
  hand.Reset(1);
  EXPECT_EQ(hand.Hold(HumanHand::Pedal::Gas, kFrame), HumanHand::Pedal::Gas);
  EXPECT_EQ(hand.Hold(HumanHand::Pedal::Brake, kFrame), HumanHand::Pedal::Gas) << "not at once";
  float t = kFrame;
  while (hand.Hold(HumanHand::Pedal::Brake, kFrame) != HumanHand::Pedal::Brake) t += kFrame;
  EXPECT_NEAR(t, hand.pedalHoldSeconds, 2.f * kFrame);
}

TEST(HumanHand, TurnsThePhoneOnlySoFastAndShakesTheSameForTheSameSeed) {
  auto run = [](std::uint64_t seed) {
    HumanHand hand;
    hand.Reset(seed);
    std::vector<float> tilts;
    for (int i = 0; i < 600; ++i) tilts.push_back(hand.Tilt(i < 300 ? 0.57f : 0.f, kFrame));
    return tilts;
  };
  std::vector<float> a = run(7);
  HumanHand limits;
  // Full lock is reached no sooner than the rate allows, give or take the shake.
  EXPECT_LT(a[10], 10.f * kFrame * limits.tiltRate + 3.f * limits.shake);
  EXPECT_NEAR(a[299], 0.57f, 4.f * limits.shake + std::sin(limits.leanDegrees * engine::kDeg2Rad));
  for (std::size_t i = 1; i < a.size(); ++i)
    EXPECT_LE(std::fabs(a[i] - a[i - 1]), limits.tiltRate * kFrame + 0.02f) << "frame " << i;
  // Held level, the hand wobbles by about its shake.
  double sum = 0;
  for (std::size_t i = 400; i < 600; ++i) sum += a[i] * a[i];
  float spread = static_cast<float>(std::sqrt(sum / 200.0));
  EXPECT_GT(spread, 0.3f * limits.shake);
  EXPECT_LT(spread, 2.5f * limits.shake);
  EXPECT_EQ(run(7), a) << "the same seed, the same hand";
  EXPECT_NE(run(8), a);
}

// The three skills are the limits the opponents are fitted against: they stay as written.
TEST(HumanHand, TheThreeSkillsHaveTheirLimits) {
  struct Case {
    HumanHand::Skill skill;
    float reaction, shake, rate;
  } cases[] = {{HumanHand::Skill::Novice, 0.35f, 0.06f, 1.2f},
               {HumanHand::Skill::Person, 0.25f, 0.03f, 2.f},
               {HumanHand::Skill::Expert, 0.15f, 0.02f, 2.f}};
  for (const Case& c : cases) {
    HumanHand hand = HumanHand::ForSkill(c.skill);
    EXPECT_FLOAT_EQ(hand.reactionSeconds, c.reaction);
    EXPECT_FLOAT_EQ(hand.shake, c.shake);
    EXPECT_FLOAT_EQ(hand.tiltRate, c.rate);
    EXPECT_FLOAT_EQ(hand.leanDegrees, 3.f);
    EXPECT_FLOAT_EQ(hand.decisionSeconds, 0.1f);
  }
}

// The phone is never quite level: the lean stays within its bounds, wanders over the whole of
// them in a few minutes, and only slowly (no faster than a few degrees a second).
TEST(HumanHand, TheLeanWandersSlowlyWithinAFewDegrees) {
  HumanHand hand;
  hand.shake = 0.f;
  hand.Reset(3);
  const float bound = std::sin(hand.leanDegrees * engine::kDeg2Rad);
  float least = 1.f, most = -1.f, last = hand.lean();
  for (int i = 0; i < 60 * 300; ++i) {
    float tilt = hand.Tilt(0.f, kFrame);
    ASSERT_FLOAT_EQ(tilt, hand.lean()) << "held level, the reading is the lean";
    ASSERT_LE(std::fabs(tilt), bound + 1e-6f) << "frame " << i;
    ASSERT_LE(std::fabs(tilt - last), 0.05f * kFrame) << "frame " << i;
    least = std::min(least, tilt), most = std::max(most, tilt), last = tilt;
  }
  EXPECT_GT(most - least, bound) << "it wanders";
}

// A tap is made a reaction time after the person meant it, by the clock of what it has seen.
TEST(HumanHand, TapsAButtonAReactionTimeLate) {
  for (HumanHand::Skill skill : {HumanHand::Skill::Novice, HumanHand::Skill::Expert}) {
    HumanHand hand = HumanHand::ForSkill(skill);
    hand.Reset(1);
    hand.See(At(0.f), kFrame);
    hand.Tap("RaceUI/HUD/ButtonReset");
    hand.Tap("RaceUI/HUD/ButtonNOS");
    float waited = 0.f;
    std::vector<std::string> due;
    while (due.empty() && waited < 2.f) {
      hand.See(At(0.f), kFrame);
      waited += kFrame;
      due = hand.Due();
    }
    EXPECT_NEAR(waited, hand.reactionSeconds, kFrame + 1e-4f);
    EXPECT_EQ(due, (std::vector<std::string>{"RaceUI/HUD/ButtonReset", "RaceUI/HUD/ButtonNOS"}));
    EXPECT_TRUE(hand.Due().empty()) << "each tap once";
  }
}

// A person's limits still take LEVEL 1 in the starting car: finished, without a reset.
TEST(HumanHand, TheHumanVirtualPlayerFinishesLevelOneWithoutAReset) {
  testing_support::RaceRun run(0, 0, 4);
  ASSERT_TRUE(run.error.empty()) << run.error;
  run.pilot->SetMode(app::Autopilot::Mode::Human);
  ASSERT_TRUE(run.RunUntilFinished(400.f, true));
  EXPECT_EQ(run.pilot->resets(), 0);
  EXPECT_LT(run.playerTime(), 110.f);
}

}  // namespace
