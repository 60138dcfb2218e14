/*
 * Swings the camera along a sine arc about a focus point. Each late frame advances a clock, and
 * Place turns that clock into a position and a look direction.
 */
#include "content/menu/GarageCameraDrift.h"

#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/SceneObject.h"

namespace content::menu {

void GarageCameraDrift::OnEnabled() {
  Place();
}

void GarageCameraDrift::OnLateFrame() {
  time_ += engine::GameTime::deltaTime();
  if (stepSeconds > 0) {
    double step = std::floor(engine::GameTime::time() / stepSeconds);
    // The clock has already moved on, so the time of a skipped frame still counts at the next
    // move.
    if (step == lastStep_) return;
    lastStep_ = step;
  }
  Place();
}

void GarageCameraDrift::Place() {
  constexpr float kTwoPi = 6.2831853f;
  float degrees = centreAngle + swing * std::sin(kTwoPi * time_ / period);
  float radians = degrees * engine::kDeg2Rad;
  engine::Vector3 at =
      focus + engine::Vector3(std::sin(radians) * distance, height, std::cos(radians) * distance);
  transform().SetPosition(at);
  transform().LookAt(focus);
}

}  // namespace content::menu
