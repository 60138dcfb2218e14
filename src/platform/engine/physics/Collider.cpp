/*
 * Ties a collider's settings to its presence in the simulation. Enabling asks the installed world
 * for a link, disabling drops it, and setters store their value before notifying, so the link can
 * read the new one.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RigidBody.h"

namespace engine {

Collider::Collider(Kind kind) : kind_(kind) {}

// The link is not copied: a copy gets its own when it is enabled.
Collider::Collider(const Collider& other)
    : Component(other),
      kind_(other.kind_),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      role_(other.role_) {}

Collider::~Collider() = default;

void Collider::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Installed()) link_ = world->AddCollider(*this);
}

void Collider::OnDisabled() {
  link_.reset();
}

void Collider::NotifyChanged() {
  // Without a link the change is just stored.
  if (link_) link_->Changed();
}

void Collider::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  NotifyChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = friction < 0.f ? 0.f : friction;
  NotifyChanged();
}

void Collider::SetRole(Role role) {
  role_ = role;
  NotifyChanged();
}

RigidBody* Collider::attachedRigidBody() const {
  // The search starts at the collider's own object, so a body there wins over one on a parent.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->sceneObject().GetComponent<RigidBody>()) return body;
  return nullptr;
}

}  // namespace engine
