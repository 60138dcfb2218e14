#include "services/Rotate.h"

#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Transform.h"

namespace game {

void Rotate::OnFirstRun() {
  angle = transform().eulerAngles();
}

// Only y moves, so the x and z angles the scene set are kept exactly.
void Rotate::OnFrame() {
  angle.y += engine::GameTime::deltaTime() * kDegreesPerSecond;
  if (stepSeconds > 0) {
    double step = std::floor(engine::GameTime::time() / stepSeconds);
    if (step == lastStep_) return;
    lastStep_ = step;
  }
  transform().SetEulerAngles(angle);
}

}  // namespace game
