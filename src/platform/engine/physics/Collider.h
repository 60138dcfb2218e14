#pragma once
// The shape of something solid, or of a trigger volume. A collider belongs to the nearest
// RigidBody on its object or up its hierarchy and moves with it; without one it is static
// scenery that stays where its object is (moving the object moves it). The object's scale
// scales the shape.
//
// A trigger collider (isTrigger) stops nothing: when a body's collider starts touching it, the
// engine calls OnTriggerEntered once per entry on the components of the trigger's object (with
// the body's collider) and of the entering collider's object (with the trigger), and of the
// body's object too when the entering collider sits on a child of it. A body counts as one
// entrant however many of its colliders touch. An entry is reported at the end of a physics step,
// at most one step (20 ms) after the touch began; leaving and coming back is a new entry.

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class ColliderLink;
class RigidBody;

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Mesh };
  // What static scenery is to the cars, so that each query asks only for what it needs: the
  // ground is driven on (a wheel's ray meets only ground), a barrier stands in the way (a ray
  // looking for obstacles meets only barriers and bodies). A solid collider, the default, is
  // both. Bodies collide with every role; the role of a collider on a body does not matter.
  enum class Role { Solid, Ground, Barrier };

  Collider(const Collider& other);
  ~Collider() override;

  Kind kind() const { return kind_; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Sliding friction of the surface (0 = ice); two touching surfaces multiply theirs.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  // Share of the speed kept in a bounce (0 = none, 1 = all).
  float bounciness() const { return bounciness_; }
  Role role() const { return role_; }
  void SetRole(Role role);

  // The body this collider belongs to: the nearest RigidBody at or above its object, or none.
  RigidBody* attachedRigidBody() const;

  // For physics back ends.
  ColliderLink* link() const { return link_.get(); }

 protected:
  explicit Collider(Kind kind);
  void OnEnabled() override;
  void OnDisabled() override;
  void NotifyChanged();

 private:
  Kind kind_;
  bool isTrigger_ = false;
  float friction_ = 0.5f;
  float bounciness_ = 0.f;
  Role role_ = Role::Solid;
  std::unique_ptr<ColliderLink> link_;
};

}  // namespace engine
