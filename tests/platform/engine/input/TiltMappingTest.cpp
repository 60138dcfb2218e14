// The phone's tilt as steering: the landscape turn of the sensor's axes, calibration, the dead
// zone and the sensitivity, one table.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/TiltMapping.h"

using engine::TiltSettings;
using engine::Vector3;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;

// A phone tilted back `pitch` degrees from upright with its screen's right edge `roll` degrees
// down, as gravity reads in the screen's axes.
Vector3 Pose(float rollDeg, float pitchDeg) {
  float r = rollDeg * kDeg, p = pitchDeg * kDeg;
  return {std::sin(r), -std::cos(r) * std::cos(p), -std::cos(r) * std::sin(p)};
}

TEST(TiltMapping, TurnsTheSensorsNaturalAxesIntoTheScreens) {
  // Held in landscape with the device's right side up, gravity along the device's -x (its left
  // edge down) is the screen's down; along the device's +y (its top edge down) is the screen's right.
  struct Case {
    int turns;
    Vector3 natural, screen;
  } cases[] = {
      {0, {0.5f, -0.8f, -0.3f}, {0.5f, -0.8f, -0.3f}},
      {1, {-1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}},
      {1, {0.f, 1.f, 0.f}, {-1.f, 0.f, 0.f}},
      {1, {0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}},
      {3, {0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}},
      {3, {1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}},
      {2, {0.2f, -0.9f, -0.1f}, {-0.2f, 0.9f, -0.1f}},
      {5, {-1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}},  // whole turns wrap
      {-1, {0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    Vector3 s = engine::ToScreenAxes(c.natural, c.turns);
    EXPECT_NEAR(s.x, c.screen.x, 1e-6f) << c.turns;
    EXPECT_NEAR(s.y, c.screen.y, 1e-6f) << c.turns;
    EXPECT_NEAR(s.z, c.screen.z, 1e-6f) << c.turns;
  }
}

TEST(TiltMapping, SensitivityDeadZoneAndCalibration) {
  TiltSettings level;  // 35 degrees for full lock, 2 degrees of dead zone
  TiltSettings sharp;
  sharp.fullLockDegrees = 15.f;
  sharp.deadZoneDegrees = 0.f;
  TiltSettings wide;
  wide.fullLockDegrees = 60.f;
  wide.deadZoneDegrees = 10.f;
  TiltSettings calibrated;  // calibrated while held 10 degrees right and 50 degrees back
  calibrated.level = Pose(10.f, 50.f);
  calibrated.deadZoneDegrees = 0.f;

  struct Case {
    const char* what;
    const TiltSettings* settings;
    float roll, pitch, steering;
  } cases[] = {
      {"level steers straight", &level, 0, 40, 0.f},
      {"inside the dead zone", &level, 1.9f, 40, 0.f},
      {"full lock at 35 degrees", &level, 35, 40, 1.f},
      {"past full lock stays there", &level, 70, 40, 1.f},
      {"halfway past the dead zone", &level, 18.5f, 40, 0.5f},
      {"left is negative", &level, -35, 10, -1.f},
      {"the pitch does not steer", &level, 18.5f, 75, 0.5f},
      {"15 degrees for full lock", &sharp, 7.5f, 30, 0.5f},
      {"15 degrees reached", &sharp, 15, 30, 1.f},
      {"60 degrees and a wide dead zone", &wide, 35, 30, 0.5f},
      {"inside a wide dead zone", &wide, -9.9f, 30, 0.f},
      {"the calibrated pose is level", &calibrated, 10, 20, 0.f},
      {"steering counts from the calibrated pose", &calibrated, 27.5f, 20, 0.5f},
      {"and to the left of it", &calibrated, -25, 20, -1.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::TiltSteering(Pose(c.roll, c.pitch), *c.settings), c.steering, 1e-4f) << c.what;
}

TEST(TiltMapping, AReadingOfNothingSteersStraight) {
  EXPECT_EQ(engine::TiltSteering({0, 0, 0}, TiltSettings{}), 0.f);
  TiltSettings broken;
  broken.fullLockDegrees = 1.f;  // below its dead zone: still a finite answer
  EXPECT_EQ(engine::TiltSteering(Pose(30, 30), broken), 1.f);
}

}  // namespace
