#pragma once
// The rays of a car's wheels. They pass through the car itself and through trigger volumes,
// which Bullet's default raycaster would stop at. Four short rays a step for every car: rather
// than walking the whole broadphase tree from its root for each, the raycaster keeps the static
// scenery within a few metres of the car (gathered again when a ray leaves that box or the
// scenery changes) and tests it and the other bodies directly, each only where the ray meets
// its broadphase bounds, as the world's ray test would: the hits are the ones it would give.

#include <cstdint>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::bullet {

class BulletPhysics;

class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(BulletPhysics& physics, const btCollisionObject& self) : physics_(physics), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  bool Covers(const btVector3& from, const btVector3& to) const;
  void Gather(const btVector3& from, const btVector3& to);

  BulletPhysics& physics_;
  const btCollisionObject& self_;
  std::vector<btCollisionObject*> scenery_;
  btVector3 min_{0, 0, 0}, max_{0, 0, 0};
  std::uint64_t revision_ = 0;  // of the scenery gathered; 0: none yet
};

}  // namespace engine::bullet
