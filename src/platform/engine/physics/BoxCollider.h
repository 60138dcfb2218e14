#pragma once
// A box: `size` along the object's own axes, centred at `center` in the object's frame.

#include "platform/engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  BoxCollider(const BoxCollider&) = default;

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
