// The phone's tilt as steering: the landscape turn of the sensor's axes, calibration, the dead
// zone and the sensitivity, one table.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/TiltMapping.h"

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

TEST(TiltMapping, TheReadingCountsFromTheCalibratedLevel) {
  const Vector3 flat{0.f, 0.f, -1.f};           // lying flat is level
  const Vector3 calibrated = Pose(10.f, 50.f);  // calibrated while held 10 degrees right and 50 back
  struct Case {
    const char* what;
    const Vector3* level;
    float roll, pitch, readingDegrees;
    bool steers;
  } cases[] = {
      {"level reads nothing", &flat, 0, 40, 0.f, false},
      {"inside the dead zone", &flat, 1.9f, 40, 1.9f, false},
      {"past the dead zone", &flat, 2.5f, 40, 2.5f, true},
      {"the pitch does not steer", &flat, 18.5f, 75, 18.5f, true},
      {"left is negative", &flat, -35, 10, -35.f, true},
      {"the calibrated pose is level", &calibrated, 10, 20, 0.f, false},
      {"the roll counts from the calibrated pose", &calibrated, 27.5f, 20, 17.5f, true},
      {"and to the left of it", &calibrated, -25, 20, -35.f, true},
  };
  for (const Case& c : cases) {
    float reading = engine::TiltReading(Pose(c.roll, c.pitch), *c.level);
    EXPECT_NEAR(std::asin(reading) / kDeg, c.readingDegrees, 1e-3f) << c.what;
    EXPECT_EQ(engine::TiltBeyondDeadZone(Pose(c.roll, c.pitch), *c.level, 2.f), c.steers) << c.what;
  }
}

TEST(TiltMapping, AReadingOfNothingSteersStraight) {
  EXPECT_EQ(engine::TiltReading({0, 0, 0}, {0, 0, -1}), 0.f);
  EXPECT_FALSE(engine::TiltBeyondDeadZone({0, 0, 0}, {0, 0, -1}, 2.f));
}

}  // namespace
