#pragma once
// The solid static scenery near one body, for the rays cast from it (its wheels' and its
// driver's feelers): the static objects whose bounds meet a box around the body, gathered again
// when a ray leaves the box or the scenery changes. A ray is then tested against those objects
// and the bodies directly, each only where it meets its broadphase bounds, as the world's ray
// test would, without walking the broadphase tree from its root: the hits are the ones it gives.
// The scenery is kept in three lists, all of it, the ground and the obstacles (Collider::Role),
// so a wheel's ray never looks at a wall and a feeler never at the road.

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/physics/Physics.h"

namespace engine::bullet {

class BulletPhysics;

class NearbyScenery {
 public:
  explicit NearbyScenery(BulletPhysics& physics) : physics_(physics) {}

  // Tests the ray from `from` to `to` against the scenery near it and every body, into `callback`
  // of `filter` (whose needsCollision chooses among them, as for the world's ray test).
  // Without `bodies` (a wheel's ray, which stands on scenery only) the bodies are not looked at.
  void Cast(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback,
            RayFilter filter, bool bodies = true);

 private:
  bool Covers(const btVector3& from, const btVector3& to) const;
  void Gather(const btVector3& from, const btVector3& to);

  BulletPhysics& physics_;
  std::vector<btCollisionObject*> scenery_[3];  // by RayFilter, each in the broadphase's order
  btVector3 min_{0, 0, 0}, max_{0, 0, 0};
  std::uint64_t revision_ = 0;  // of the scenery gathered; 0: none yet
};

}  // namespace engine::bullet
