#pragma once
// The rays of a car's wheels. They pass through the car itself and through trigger volumes,
// which Bullet's default raycaster would stop at.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::bullet {

class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
};

}  // namespace engine::bullet
