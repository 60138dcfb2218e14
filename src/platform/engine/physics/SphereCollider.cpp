/*
 * Both setters store the new shape first and then call NotifyChanged; a negative radius becomes
 * positive.
 */
#include "platform/engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  NotifyChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  NotifyChanged();
}

}  // namespace engine
