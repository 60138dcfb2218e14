#pragma once
// The rays of a car's wheels. They pass through the car itself and through trigger volumes,
// which Bullet's default raycaster would stop at. Four short rays a step for every car: they go
// to the ground near the car (NearbyScenery; walls are no ground), with the hits the world's ray
// test would give.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::bullet {

class NearbyScenery;

class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(NearbyScenery& scenery, const btCollisionObject& self) : scenery_(scenery), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  NearbyScenery& scenery_;
  const btCollisionObject& self_;
};

// Bullet's raycast vehicle, resting while its body sleeps: a parked car casts no wheel rays and
// pushes nothing until something wakes it (an awake body always runs, as before).
class CarVehicle final : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    if (getRigidBody()->isActive()) btRaycastVehicle::updateAction(world, step);
  }
};

}  // namespace engine::bullet
