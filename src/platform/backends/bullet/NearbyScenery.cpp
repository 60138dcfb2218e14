#include "platform/backends/bullet/NearbyScenery.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/backends/bullet/BulletBody.h"
#include "platform/backends/bullet/BulletCollider.h"
#include "platform/backends/bullet/BulletConvert.h"
#include "platform/backends/bullet/BulletPhysics.h"
#include "platform/backends/bullet/ExactRay.h"

namespace engine::bullet {
namespace {

// How far around a ray the scenery is gathered. A track's colliders are a few large pieces, so
// even a wide box holds only a handful of objects, and a car crosses it in a second or more.
constexpr btScalar kMargin = 30.f;

// The broadphase's own test of a ray against a leaf's bounds, as its tree walk makes it, so an
// object is looked at exactly when the world's ray test would look at it.
struct RayBounds {
  RayBounds(const btVector3& from, const btVector3& to) : from(from) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      inverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
      signs[i] = inverse[i] < 0.0;
    }
    lambdaMax = dir.dot(to - from);
  }
  bool Meets(const btBroadphaseProxy* proxy) const {
    const btDbvtNode* leaf = proxy ? static_cast<const btDbvtProxy*>(proxy)->leaf : nullptr;
    if (!leaf) return false;
    btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
    btScalar tmin = 1.f;
    return btRayAabb2(from, inverse, signs, bounds, tmin, 0.f, lambdaMax);
  }
  btVector3 from, inverse;
  unsigned int signs[3];
  btScalar lambdaMax;
};

// The solid static objects whose bounds meet a box. Bodies are not scenery: they move.
struct SceneryFinder final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object->hasContactResponse() && object->getUserIndex() == static_cast<int>(Owner::Collider))
      found.push_back(object);
    return true;
  }
  std::vector<btCollisionObject*> found;
};

btVector3 Lower(const btVector3& a, const btVector3& b) {
  return {btMin(a.x(), b.x()), btMin(a.y(), b.y()), btMin(a.z(), b.z())};
}
btVector3 Upper(const btVector3& a, const btVector3& b) {
  return {btMax(a.x(), b.x()), btMax(a.y(), b.y()), btMax(a.z(), b.z())};
}

}  // namespace

bool NearbyScenery::Covers(const btVector3& from, const btVector3& to) const {
  if (revision_ != physics_.sceneryRevision()) return false;
  btVector3 lo = Lower(from, to), hi = Upper(from, to);
  return lo.x() >= min_.x() && lo.y() >= min_.y() && lo.z() >= min_.z() && hi.x() <= max_.x() &&
         hi.y() <= max_.y() && hi.z() <= max_.z();
}

void NearbyScenery::Gather(const btVector3& from, const btVector3& to) {
  const btVector3 pad(kMargin, kMargin, kMargin);
  min_ = Lower(from, to) - pad;
  max_ = Upper(from, to) + pad;
  revision_ = physics_.sceneryRevision();
  SceneryFinder finder;
  physics_.world().getBroadphase()->aabbTest(min_, max_, finder);
  for (RayFilter filter : {RayFilter::Everything, RayFilter::Ground, RayFilter::Obstacles}) {
    std::vector<btCollisionObject*>& list = scenery_[static_cast<int>(filter)];
    list.clear();
    for (btCollisionObject* object : finder.found)
      if (MetBy(*object, filter)) list.push_back(object);
  }
}

void NearbyScenery::Cast(const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& callback, RayFilter filter, bool bodies) {
  if (!Covers(from, to)) Gather(from, to);
  const RayBounds ray(from, to);
  auto test = [&](btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (callback.m_closestHitFraction == btScalar(0.f) || !ray.Meets(proxy) ||
        !callback.needsCollision(proxy))
      return;
    // A car's boxes the ray plainly misses need no iterative cast to say so.
    if (ClearlyMissesBoxes(object, from, to)) return;
    // Made only here: a wheel's ray (meshes and boxes solved in needsCollision) never gets this far.
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), callback);
  };
  for (btCollisionObject* object : scenery_[static_cast<int>(filter)]) test(*object);
  if (!bodies) return;
  for (BulletBody* body : physics_.bodies()) test(body->body());
}

}  // namespace engine::bullet
