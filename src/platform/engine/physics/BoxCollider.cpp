/*
 * Keeps a box's centre and size, and reports each change through NotifyChanged.
 */
#include "platform/engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  NotifyChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  // A negative extent is mirrored: -2 becomes 2.
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  NotifyChanged();
}

}  // namespace engine
