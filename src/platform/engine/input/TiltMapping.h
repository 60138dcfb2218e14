#pragma once
// How the phone's tilt becomes steering. The accelerometer reports gravity (in g; a phone lying
// face up reads -1 along its z) in the device's natural axes, which on a phone are the portrait
// ones; the game is played in landscape, so a reading is first turned into the screen's axes.
// The sideways reading the game sees is the roll of the screen's x axis against the horizon,
// measured from the way the player calibrated the phone as level, given as its sine (in g, as the
// sensor would read it). The player's sensitivity (`fullLockDegrees`) and dead zone are kept
// here with the calibration, and applied by the race's tilt response (vehicle/TiltSteering),
// the one place that turns a reading into a steering angle.

#include "platform/engine/core/Math.h"

namespace engine {

struct TiltSettings {
  static constexpr float kMinFullLock = 15.f, kMaxFullLock = 60.f, kDefaultFullLock = 35.f;
  static constexpr float kMaxDeadZone = 10.f, kDefaultDeadZone = 2.f;

  float fullLockDegrees = kDefaultFullLock;
  float deadZoneDegrees = kDefaultDeadZone;
  // The screen-axes reading taken as level (Calibrate stores the phone's pose at that moment).
  Vector3 level{0.f, 0.f, -1.f};
};

// Quarter turns of the screen from the device's natural orientation, counter-clockwise as the
// player sees the device: 1 is landscape with the device's right side up, 3 landscape with its
// left side up, 2 upside down.
Vector3 ToScreenAxes(Vector3 natural, int quarterTurns);
// The roll of the screen's x axis in degrees: positive with the right edge down.
float RollDegrees(Vector3 screenReading);
// The calibrated sideways reading in g (the sine of the roll from the calibrated level).
float TiltReading(Vector3 screenReading, const TiltSettings& settings);
// Whether the roll from the calibrated level is past the dead zone (the tilt is steering).
bool TiltBeyondDeadZone(Vector3 screenReading, const TiltSettings& settings);

}  // namespace engine
