/*
 * Keeps each object's place in the scene hierarchy and turns local position, rotation and scale
 * into world values on demand. Setters store local values and mark the transform and its
 * descendants dirty; the world getters then rebuild the cached values, ancestors first. World
 * setters convert through the parent's world values and end in the same local fields. A revision
 * counter shared by all transforms is stamped on every change. Reparenting also keeps the world's
 * list of root objects in step.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

namespace engine {
namespace {
std::uint64_t g_revisionCounter = 0;
}

// Descends even into children that are already dirty, since each needs a new revision for every
// change. A dirty transform thus has only dirty descendants, which lets UpdateWorld trust a clean
// flag without checking the ancestors.
void Transform::MarkDirty() {
  revision_ = ++g_revisionCounter;
  worldDirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    // Must come first: the lines below read the parent's cached fields directly.
    parent_->UpdateWorld();
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    worldPosition_ = parent_->worldMatrix_.MultiplyPoint(localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  worldMatrix_ = Matrix4::TRS(worldPosition_, worldRotation_, worldScale_);
  worldDirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
  localRotation_ = r.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
  localPosition_ = p;
  localRotation_ = r.Normalized();
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return worldMatrix_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * r : r);
}

// Stores both values before marking, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (parent_->rotation().Inverse() * r).Normalized();
  } else {
    localPosition_ = p;
    localRotation_ = r.Normalized();
  }
  MarkDirty();
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return localToWorldMatrix().InverseAffine().MultiplyPoint(p);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // The length is squared, so targets nearer than about 0.000001 units give no usable direction
  // and leave the rotation alone.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  if (owner_.dying_) {
    // Its OnDisabled and OnDestroyed are running or have run: it goes with its old parent.
    Log::Error("cannot move " + owner_.name() + ": it is being destroyed");
    return;
  }
  // Read before unlinking, because pose, active state and scene may all depend on the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  bool wasActive = owner_.activeInHierarchy();
  int scene = owner_.sceneIndex();
  World& world = owner_.world();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    world.RemoveRoot(&owner_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    world.AddRoot(&owner_);
    owner_.sceneIndex_ = scene;
  }
  if (worldPositionStays) {
    // Scale is not compensated: the local scale stays, so the world size can change under a scaled
    // parent.
    SetPositionAndRotation(worldPos, worldRot);
  } else {
    MarkDirty();
  }
  world.OnParentChanged(owner_, wasActive);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// An empty path returns this transform. "Body/Wheel FL" splits at 4: the first child named "Body"
// is entered, then "Wheel FL" is sought there. Later siblings of the same name are not tried.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

std::uint64_t Transform::changeCount() {
  return g_revisionCounter;
}

}  // namespace engine
