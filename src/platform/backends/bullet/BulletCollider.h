#pragma once
// One Collider in the Bullet world. Where it ends up is decided by the physics world before each
// step: part of a body's compound shape, a static body of its own, or a ghost object when it is
// a trigger (following its body, if it has one).

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/backends/bullet/MeshShape.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine::bullet {

class BulletPhysics;
class BulletBody;

class BulletCollider final : public ColliderLink {
 public:
  enum class Placement { None, Part, Static, Ghost };

  BulletCollider(BulletPhysics& physics, Collider& component, std::uint64_t serial);
  ~BulletCollider() override;
  BulletCollider(const BulletCollider&) = delete;
  BulletCollider& operator=(const BulletCollider&) = delete;

  void Changed() override;

  Collider& component() const { return component_; }
  std::uint64_t serial() const { return serial_; }
  Placement placement() const { return placement_; }
  BulletBody* owner() const { return owner_; }
  btCollisionShape* shape() const { return shape_.get(); }
  // A mesh's ray grid; none for other shapes.
  const MeshRayGrid* rayGrid() const { return meshShape_ ? meshShape_->grid.get() : nullptr; }
  btPairCachingGhostObject* ghost() const { return ghost_.get(); }
  bool needsPlacing() const { return needsShape_ || needsPlacing_; }
  // Whether a ray of `filter` meets the collider (as static scenery; on a body, always).
  bool MetBy(RayFilter filter) const;

  // The collider's own frame in the world (its centre offset included), from the transforms.
  btTransform WorldFrame() const;
  // Its frame relative to its owner body, as last placed.
  const btTransform& localFrame() const { return local_; }
  void SetLocalFrame(const btTransform& local) { local_ = local; }

  // Takes the collider out of wherever it is, rebuilds its shape if needed, and places it.
  void Place(BulletBody* owner);
  // Asks to be placed again before the next step.
  void Replace();
  // Its body is going away: forget it without touching it.
  void LoseOwner();
  // Game code moved its object: follow (or ask to be placed again when its scale changed).
  void FollowTransform();
  // After a step, a trigger on a body moves with it.
  void FollowOwner();
  bool transformMoved() const;
  void RememberRevision();

  // Triggers: the keys of what touched it after the last step, sorted.
  std::vector<std::uint64_t>& occupants() { return occupants_; }

 private:
  void Detach();
  void BuildShape();
  Vector3 ShapeScale() const;

  BulletPhysics& physics_;
  Collider& component_;
  std::uint64_t serial_;
  Placement placement_ = Placement::None;
  BulletBody* owner_ = nullptr;
  bool needsShape_ = true;
  bool needsPlacing_ = true;
  bool reportedMeshOnBody_ = false;
  Vector3 builtScale_;
  std::shared_ptr<btCollisionShape> shape_;  // a mesh's points into meshShape_
  std::shared_ptr<MeshShape> meshShape_;
  std::unique_ptr<btRigidBody> staticBody_;
  std::unique_ptr<btPairCachingGhostObject> ghost_;
  btTransform local_ = btTransform::getIdentity();
  std::uint64_t revision_ = 0;
  std::vector<std::uint64_t> occupants_;
};

// Whether a ray of `filter` meets a collision object of ours: a body always, static scenery by
// its collider's role.
bool MetBy(const btCollisionObject& object, RayFilter filter);

}  // namespace engine::bullet
