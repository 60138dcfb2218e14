// The revs a car's engine sounds at, from its speed and throttle through its gearbox.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "race/EngineRevs.h"

namespace game {
namespace {

EngineVoice Four() {
  EngineVoice v;
  v.idleRpm = 900.f;
  v.redlineRpm = 7000.f;
  v.gears = 5;
  v.clipRpm = 3000.f;
  return v;
}

TEST(EngineRevs, IdlesStillRevsWithTheThrottleAndStaysBetweenIdleAndRedline) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float speed, throttle, low, high;
  } cases[] = {
      {0.f, 0.f, 900.f, 900.f},      // at rest, idling
      {0.f, 1.f, 4000.f, 5000.f},    // revved on the grid, short of the redline
      {-3.f, 0.5f, 900.f, 7000.f},   // backwards counts as speed
      {500.f, 1.f, 7000.f, 7000.f},  // beyond the top speed: held at the redline
      {nan, nan, 900.f, 900.f},      // nonsense reads as standing still
  };
  EngineRevs revs(Four());
  for (const Case& c : cases) {
    float rpm = revs.TargetRpm(c.speed, 50.f, c.throttle);
    EXPECT_GE(rpm, c.low) << c.speed << " " << c.throttle;
    EXPECT_LE(rpm, c.high) << c.speed << " " << c.throttle;
  }
}

TEST(EngineRevs, RevsClimbThroughEachGearAndDropAtEveryChangeUp) {
  EngineRevs revs(Four());
  int lastGear = 1, changes = 0;
  float last = revs.TargetRpm(3.f, 50.f, 0.f);
  for (float speed = 3.1f; speed <= 50.f; speed += 0.1f) {
    int gear = 0;
    float rpm = revs.TargetRpm(speed, 50.f, 0.f, &gear);
    if (gear == lastGear) {
      EXPECT_GT(rpm, last) << speed;
    } else {
      EXPECT_EQ(gear, lastGear + 1) << speed;
      EXPECT_LT(rpm, last * 0.9f) << "a change up drops the revs at " << speed;
      ++changes;
    }
    last = rpm, lastGear = gear;
  }
  EXPECT_EQ(changes, 4) << "five gears";
}

TEST(EngineRevs, FollowsItsTargetAtAFlywheelsPaceAndGivesThePitchOfTheClip) {
  EngineRevs revs(Four());
  EXPECT_FLOAT_EQ(revs.rpm(), 900.f);
  revs.Update(0.f, 50.f, 1.f, 0.05f);
  EXPECT_GT(revs.rpm(), 900.f);
  EXPECT_LT(revs.rpm(), revs.TargetRpm(0.f, 50.f, 1.f)) << "not there in one frame";
  for (int k = 0; k < 60; ++k) revs.Update(0.f, 50.f, 1.f, 1.f / 60);
  EXPECT_FLOAT_EQ(revs.rpm(), revs.TargetRpm(0.f, 50.f, 1.f));
  EXPECT_FLOAT_EQ(revs.pitch(), revs.rpm() / 3000.f);
}

}  // namespace
}  // namespace game
