// The phone's tilt to steering: a dead zone, fine control for small tilts, full lock at 35°.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/core/Math.h"
#include "platform/engine/input/TiltMapping.h"
#include "platform/vehicle/TiltSteering.h"

using vehicle::SteeringToTilt;
using vehicle::TiltResponse;
using vehicle::TiltToSteering;

namespace {

float Sine(float degrees) {
  return std::sin(degrees * engine::kDeg2Rad);
}

TEST(TiltSteering, DeadZoneCurveAndFullLock) {
  const TiltResponse r;
  struct Case {
    float degrees, low, high;
  } cases[] = {
      {0.f, 0.f, 0.f},     {1.9f, 0.f, 0.f},  // a hand roughly level steers nothing
      {5.f, 0.01f, 0.05f},                    // a small tilt, a small correction
      {18.f, 0.3f, 0.45f},                    // half the tilt, well under half the lock
      {35.f, 0.999f, 1.f}, {60.f, 1.f, 1.f}, {90.f, 1.f, 1.f},
  };
  for (const Case& c : cases) {
    EXPECT_GE(TiltToSteering(Sine(c.degrees), r), c.low) << c.degrees;
    EXPECT_LE(TiltToSteering(Sine(c.degrees), r), c.high) << c.degrees;
    EXPECT_FLOAT_EQ(TiltToSteering(-Sine(c.degrees), r), -TiltToSteering(Sine(c.degrees), r)) << c.degrees;
  }
  float last = 0.f;
  for (float d = 0.f; d <= 40.f; d += 0.5f) {
    float s = TiltToSteering(Sine(d), r);
    EXPECT_GE(s, last) << "never less steering for more tilt, at " << d;
    last = s;
  }
}

TEST(TiltSteering, ReadingsOutsideTheSensorsRangeAreSafe) {
  const TiltResponse r;
  EXPECT_FLOAT_EQ(TiltToSteering(3.f, r), 1.f);
  EXPECT_FLOAT_EQ(TiltToSteering(-3.f, r), -1.f);
  EXPECT_EQ(TiltToSteering(std::numeric_limits<float>::quiet_NaN(), r), 0.f);
  const TiltResponse odd{10.f, 20.f, 0.f};  // a dead zone wider than the lock, no curve
  EXPECT_TRUE(std::isfinite(TiltToSteering(Sine(30.f), odd)));
  EXPECT_TRUE(std::isfinite(SteeringToTilt(0.5f, odd)));
}

TEST(TiltSteering, TheInverseGivesBackTheSteering) {
  for (const TiltResponse& r : {TiltResponse{}, TiltResponse{25.f, 4.f, 1.f}, TiltResponse{45.f, 0.f, 2.f}})
    for (float s : {-1.f, -0.5f, -0.02f, 0.f, 0.001f, 0.3f, 0.8f, 1.f})
      EXPECT_NEAR(TiltToSteering(SteeringToTilt(s, r), r), s, 1e-4f) << r.fullLockDegrees << " " << s;
  EXPECT_NEAR(SteeringToTilt(1.f, TiltResponse{}), Sine(35.f), 1e-5f) << "full lock at 35 degrees";
}

// The player's sensitivity and dead zone, from the phone's pose through the calibrated reading
// to the steering (a linear curve here, so the shares read directly).
TEST(TiltSteering, ThePlayersSensitivityAndDeadZone) {
  struct Case {
    const char* what;
    float fullLock, deadZone, roll, steering;
  } cases[] = {
      {"default: inside the dead zone", 35, 2, 1.9f, 0.f},
      {"default: halfway past the dead zone", 35, 2, 18.5f, 0.5f},
      {"default: full lock at 35 degrees", 35, 2, 35, 1.f},
      {"15 degrees for full lock", 15, 0, 7.5f, 0.5f},
      {"15 degrees reached", 15, 0, -15, -1.f},
      {"60 degrees and a wide dead zone", 60, 10, 35, 0.5f},
      {"inside a wide dead zone", 60, 10, -9.9f, 0.f},
  };
  for (const Case& c : cases) {
    TiltResponse r;
    r.fullLockDegrees = c.fullLock;
    r.deadZoneDegrees = c.deadZone;
    r.curve = 1.f;
    const float roll = c.roll * engine::kDeg2Rad;
    engine::Vector3 pose{std::sin(roll), -std::cos(roll) * 0.8f, -std::cos(roll) * 0.6f};
    EXPECT_NEAR(TiltToSteering(engine::TiltReading(pose, {0.f, 0.f, -1.f}), r), c.steering, 1e-3f) << c.what;
  }
}

}  // namespace
