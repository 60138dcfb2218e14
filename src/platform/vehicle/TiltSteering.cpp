/*
 * Converts a sideways reading to steering and back through the same dead zone, span and curve,
 * which must stay matched for the two directions to agree.
 */
#include "platform/vehicle/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Math.h"

namespace vehicle {

namespace {

// The span of tilt that steers, in degrees; never empty.
float Span(const TiltResponse& r) {
  // The half degree minimum avoids a division by zero when full lock lies within the dead zone.
  return std::max(r.fullLockDegrees - std::max(r.deadZoneDegrees, 0.f), 0.5f);
}

}  // namespace

float TiltToSteering(float accelX, const TiltResponse& r) {
  if (!std::isfinite(accelX)) return 0.f;
  float degrees = std::asin(std::clamp(accelX, -1.f, 1.f)) * engine::kRad2Deg;
  float past = std::fabs(degrees) - std::max(r.deadZoneDegrees, 0.f);
  if (past <= 0.f) return 0.f;
  // With the defaults, 18.5 degrees is 16.5 past the dead zone, half the span of 33, and steers
  // about 0.33.
  float share = std::min(past / Span(r), 1.f);
  return std::copysign(std::pow(share, std::max(r.curve, 0.1f)), degrees);
}

float SteeringToTilt(float steering, const TiltResponse& r) {
  if (!std::isfinite(steering) || steering == 0.f) return 0.f;
  float share = std::pow(std::min(std::fabs(steering), 1.f), 1.f / std::max(r.curve, 0.1f));
  float degrees = std::max(r.deadZoneDegrees, 0.f) + share * Span(r);
  return std::copysign(std::sin(std::min(degrees, 90.f) * engine::kDeg2Rad), steering);
}

}  // namespace vehicle
