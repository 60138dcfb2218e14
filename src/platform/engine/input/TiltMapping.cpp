#include "platform/engine/input/TiltMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 ToScreenAxes(Vector3 n, int quarterTurns) {
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1:  // right side up: the screen's right is the device's bottom edge
      return {-n.y, n.x, n.z};
    case 2:
      return {-n.x, -n.y, n.z};
    case 3:  // left side up: the screen's right is the device's top edge
      return {n.y, -n.x, n.z};
    default:
      return n;
  }
}

float RollDegrees(Vector3 screenReading) {
  float across = std::sqrt(screenReading.y * screenReading.y + screenReading.z * screenReading.z);
  if (across == 0.f && screenReading.x == 0.f) return 0.f;
  return std::atan2(screenReading.x, across) * kRad2Deg;
}

namespace {
float CalibratedRoll(Vector3 reading, Vector3 level) {
  return Clamp(RollDegrees(reading) - RollDegrees(level), -90.f, 90.f);
}
}  // namespace

float TiltReading(Vector3 reading, Vector3 level) {
  return std::sin(CalibratedRoll(reading, level) * kDeg2Rad);
}

bool TiltBeyondDeadZone(Vector3 reading, Vector3 level, float deadZoneDegrees) {
  return std::fabs(CalibratedRoll(reading, level)) > std::max(0.f, deadZoneDegrees);
}

}  // namespace engine
