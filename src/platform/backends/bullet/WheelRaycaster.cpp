#include "platform/backends/bullet/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "platform/backends/bullet/ExactRay.h"
#include "platform/backends/bullet/NearbyScenery.h"

namespace engine::bullet {
namespace {

struct SolidRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& self)
      : ClosestRayResultCallback(from, to), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &self || !object->hasContactResponse()) return false;
    // Wheels stand on the scenery only: a wheel that found another car's roof would climb onto
    // it and press that car down through the road.
    if (!object->isStaticObject()) return false;
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    // Boxes are solved here, exactly, and meshes through their grids; Bullet is told to skip them.
    return RecordExactBoxHit(*const_cast<SolidRayCallback*>(this), *object);
  }
  const btCollisionObject& self;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  SolidRayCallback callback(from, to, self_);
  scenery_.Cast(from, to, callback, RayFilter::Ground, false);
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace engine::bullet
