#pragma once
// A turntable: spins its object about the vertical axis at 100 degrees per second of game time,
// from the orientation the scene gave it, for as long as the object is active. A paused game
// (time scale 0) holds it still.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace game {

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.f;

  // The world Euler angles (degrees) written to the object every frame; y grows without wrapping.
  engine::Vector3 angle;

 protected:
  void OnFirstRun() override;
  void OnFrame() override;
};

}  // namespace game
