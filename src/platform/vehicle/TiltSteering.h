#pragma once
// How far the phone's tilt turns the wheels. The accelerometer's sideways reading is in g (the
// sine of the tilt). Around level a dead zone steers nothing, so a hand that holds the phone
// only roughly level still drives straight; past it the steering grows slowly at first, for fine
// corrections on a straight, then faster, to full lock at fullLockDegrees. The race holds one
// response for the player's car; the settings may change it (sensitivity, dead zone).

namespace vehicle {

struct TiltResponse {
  float fullLockDegrees = 35.f;  // tilt that gives full steering
  float deadZoneDegrees = 2.f;   // tilt either side of level that steers nothing
  float curve = 1.3f;            // 1 is linear; more gives finer control for small tilts
};

// Steering input (-1 full left .. 1 full right) for a sideways reading in g.
float TiltToSteering(float accelX, const TiltResponse& response);
// The sideways reading that asks for a steering input: the inverse of TiltToSteering (0 for
// none), for drivers that write the tilt.
float SteeringToTilt(float steering, const TiltResponse& response);

}  // namespace vehicle
