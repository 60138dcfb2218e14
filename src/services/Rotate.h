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
  // When above 0, the object is turned only on the frames that start a new step of this many
  // seconds of game time (a 30 fps turn on a 60 fps screen, so the frames between are not
  // redrawn); `angle` still grows every frame.
  float stepSeconds = 0.f;

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  double lastStep_ = -1;
};

}  // namespace game
