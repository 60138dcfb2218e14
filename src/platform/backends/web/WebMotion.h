#pragma once
// The phone's accelerometer in a browser: `devicemotion` readings (gravity included), turned from
// the device's natural axes into the game's landscape frame by the screen's orientation angle,
// and into the game's convention (g; a phone lying face up reads -1 along z). The all-zero
// reading some browsers send before any real one is not a reading.

#include <optional>

#include "platform/engine/core/Math.h"

namespace engine::web {

class WebMotion {
 public:
  // Starts listening; false when the browser has no motion events.
  bool Start();
  // The latest reading; none before the first real one.
  std::optional<Vector3> reading() const { return reading_; }

  // A browser reading in m/s^2 (natural axes) seen on a screen turned by `angleDegrees`
  // (screen.orientation.angle: 0, 90, 180 or 270), in the game's frame and units.
  static Vector3 ToGameFrame(Vector3 metresPerSecond2, int angleDegrees);
  void Accept(Vector3 metresPerSecond2, int angleDegrees);

 private:
  std::optional<Vector3> reading_;
};

}  // namespace engine::web
