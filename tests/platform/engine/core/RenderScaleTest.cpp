// The render scale: a fixed share of the window, or automatic steps on frames over budget.

#include <gtest/gtest.h>

#include "platform/engine/core/RenderScale.h"

namespace {

using engine::RenderScale;
constexpr float kBudget = 1.f / 60;

// `seconds` worth of frames, each taking `work` seconds of its budget.
void Report(RenderScale& s, float work, float seconds) {
  for (float t = 0; t < seconds; t += std::max(work, kBudget)) s.ReportFrame(work, kBudget);
}

TEST(RenderScale, SetTakesTheNearestStepAndStaysFixed) {
  const std::pair<float, float> cases[] = {
      {1.f, 1.f}, {0.9f, 0.85f}, {0.72f, 0.7f}, {0.1f, 0.5f}, {3.f, 1.f}};
  for (auto [asked, got] : cases) {
    RenderScale s;
    s.Set(asked);
    EXPECT_FLOAT_EQ(s.value(), got) << asked;
    Report(s, 0.05f, 5);
    EXPECT_FLOAT_EQ(s.value(), got) << "a fixed scale does not move";
  }
}

TEST(RenderScale, AutomaticStepsDownAfterASecondOverBudgetAndUpWhenThereIsRoom) {
  RenderScale s;
  s.SetAutomatic(true);
  Report(s, 0.020f, 0.9f);
  EXPECT_FLOAT_EQ(s.value(), 1.f) << "under a second over budget";
  Report(s, 0.020f, 0.2f);
  EXPECT_FLOAT_EQ(s.value(), 0.85f);
  Report(s, 0.020f, 3.5f);
  EXPECT_FLOAT_EQ(s.value(), 0.5f) << "one step a second, to the smallest";
  Report(s, 0.020f, 2);
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  Report(s, 0.005f, 3.2f);
  EXPECT_FLOAT_EQ(s.value(), 0.7f) << "two seconds with room: one step up";
  // 10 ms at 0.7 would be about 15 ms at 0.85, over the room's 13 ms: it stays.
  Report(s, 0.010f, 5);
  EXPECT_FLOAT_EQ(s.value(), 0.7f);
  Report(s, 0.004f, 5.5f);
  EXPECT_FLOAT_EQ(s.value(), 1.f);
}

TEST(RenderScale, AStalledFrameOrAMissNowAndThenDoesNotMoveIt) {
  RenderScale s;
  s.SetAutomatic(true);
  for (int i = 0; i < 20; ++i) s.ReportFrame(0.5f, kBudget);  // loads, not the scene's cost
  EXPECT_FLOAT_EQ(s.value(), 1.f);
  for (int i = 0; i < 300; ++i) s.ReportFrame(i % 4 ? 0.01f : 0.02f, kBudget);
  EXPECT_FLOAT_EQ(s.value(), 1.f) << "a miss now and then is not a second of misses";
}

}  // namespace
