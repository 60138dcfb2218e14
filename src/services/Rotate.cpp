#include "services/Rotate.h"

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Transform.h"

namespace game {

void Rotate::OnFirstRun() {
  angle = transform().eulerAngles();
}

// Only y moves, so the x and z angles the scene set are kept exactly.
void Rotate::OnFrame() {
  angle.y += engine::GameTime::deltaTime() * kDegreesPerSecond;
  transform().SetEulerAngles(angle);
}

}  // namespace game
