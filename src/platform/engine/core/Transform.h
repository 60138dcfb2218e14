#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion r);
  void SetLocalScale(Vector3 s);
  void SetLocalPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetPositionAndRotation(Vector3 p, Quaternion r);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  const Matrix4& localToWorldMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
  // Turns the object so its forward axis points at `target`.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
    LookAt(target.position(), worldUp);
  }

  Transform* parent() const { return parent_; }
  Transform& root();
  // Moves this object under `parent` (none: to the top level). With worldPositionStays the object
  // keeps its place in the world; otherwise its local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;
  // Finds a descendant by a path of child names ("Body/Wheel FL"), inactive children included.
  Transform* Find(std::string_view path) const;

  // Increases on every change of this transform or of an ancestor; lets back ends notice moves.
  // (A parent's change marks every child dirty and bumps its own revision, so ours suffices.)
  std::uint64_t revision() const { return revision_; }
  // Increases on every change of any transform; lets back ends skip looking when nothing moved.
  static std::uint64_t changeCount();

 private:
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();

  mutable bool worldDirty_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::One();
  mutable Matrix4 worldMatrix_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
