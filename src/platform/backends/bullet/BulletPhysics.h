#pragma once
// The physics world on Bullet: one btDiscreteDynamicsWorld stepped once per fixed tick, with
// our bodies and colliders kept in step with the scene's transforms.

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/PhysicsWorld.h"

namespace engine::bullet {

class BulletBody;
class BulletCollider;

// Collision groups: solid bodies meet everything, static scenery meets what moves, triggers
// meet bodies (and, on a body, scenery too).
inline constexpr int kGroupBody = btBroadphaseProxy::DefaultFilter;
inline constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
inline constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;

class BulletPhysics final : public PhysicsWorld {
 public:
  BulletPhysics();
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  // PhysicsWorld
  std::unique_ptr<BodyLink> AddBody(RigidBody& body) override;
  std::unique_ptr<ColliderLink> AddCollider(Collider& collider) override;
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, const RigidBody* ignore,
               bool hitTriggers, RayFilter filter) override;
  Vector3 gravity() const override { return gravity_; }
  void SetGravity(Vector3 gravity) override;

  // EngineSystem: one fixed tick.
  void FixedStep(float seconds) override;

  // Used by bodies and colliders.
  btDiscreteDynamicsWorld& world() { return *world_; }
  btCollisionShape& emptyShape() { return *emptyShape_; }
  void MarkStructureDirty() { structureDirty_ = true; }
  // Static scenery was added, moved or taken away: what was gathered of it is out of date.
  void SceneryChanged() { ++sceneryRevision_; }
  std::uint64_t sceneryRevision() const { return sceneryRevision_; }
  const std::vector<BulletBody*>& bodies() const { return bodies_; }
  void Forget(BulletBody& body);
  void Forget(BulletCollider& collider);

 private:
  struct Entry;

  // Brings the simulation up to date with the scene: moved transforms, new, changed or
  // removed colliders, rebuilt shapes.
  void Sync();
  void FollowTransforms();
  void ResolveStructure();
  BulletBody* OwnerFor(const BulletCollider& collider) const;
  void WriteBack();
  void FindBarrierContacts();
  void CollectTriggerEntries(std::vector<Entry>& entries);
  void CollectOccupants(BulletCollider& trigger, std::vector<std::pair<std::uint64_t, Collider*>>& out);
  static void Dispatch(const std::vector<Entry>& entries);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btGhostPairCallback> ghostCallback_;
  std::unique_ptr<btCollisionShape> emptyShape_;
  Vector3 gravity_{0.f, -9.81f, 0.f};
  // In the order they were added, so every run does the same work in the same order.
  std::vector<BulletBody*> bodies_;
  std::vector<BulletCollider*> colliders_;
  bool structureDirty_ = false;
  std::uint64_t seenChanges_ = 0;  // Transform::changeCount() when the transforms were last followed
  std::uint64_t nextSerial_ = 1;
  std::uint64_t sceneryRevision_ = 1;
};

}  // namespace engine::bullet
