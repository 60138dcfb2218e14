#pragma once
// A ball of `radius` around `center` in the object's frame; the largest axis of the object's
// scale scales the radius.

#include "platform/engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  SphereCollider(const SphereCollider&) = default;

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
