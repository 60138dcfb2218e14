#include "platform/backends/bullet/ExactRay.h"

#include "platform/backends/bullet/BulletCollider.h"
#include "platform/backends/bullet/BulletConvert.h"

namespace engine::bullet {
namespace {

// A triangle hit handed on to the ray's result as Bullet's world ray test hands on a mesh's:
// the normal turned into the world, the triangle named by its part and index.
struct Bridge final : btTriangleRaycastCallback {
  Bridge(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
         const btCollisionObject& object)
      : btTriangleRaycastCallback(from, to, result.m_flags), result(result), object(object) {}
  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                     int triangleIndex) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    btVector3 hitNormalWorld = object.getWorldTransform().getBasis() * hitNormalLocal;
    btCollisionWorld::LocalRayResult rayResult(&object, &shapeInfo, hitNormalWorld, hitFraction);
    return result.addSingleResult(rayResult, true);
  }
  btCollisionWorld::RayResultCallback& result;
  const btCollisionObject& object;
};

}  // namespace

namespace {

// Whether the segment meets a box of half extents `half` placed at `t`, widened by `slack`.
bool SegmentNearBox(const btTransform& t, btVector3 half, const btVector3& from, const btVector3& to,
                    btScalar slack) {
  half += btVector3(slack, slack, slack);
  const btTransform inv = t.inverse();
  const btVector3 a = inv * from, d = inv * to - a;
  btScalar enter = 0.f, exit = 1.f;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    if (t0 > t1) btSwap(t0, t1);
    enter = btMax(enter, t0);
    exit = btMin(exit, t1);
    if (enter > exit) return false;
  }
  return true;
}

// Far more than the error of Bullet's iterative ray cast at a box, which can reach tens of
// centimetres on a ray that grazes it.
constexpr btScalar kBoxSlack = 1.f;

}  // namespace

bool ClearlyMissesBoxes(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape) return false;
  const btTransform& t = object.getWorldTransform();
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
    return !SegmentNearBox(t, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to,
                           kBoxSlack);
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btCollisionShape* child = compound->getChildShape(i);
    if (child->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    if (SegmentNearBox(t * compound->getChildTransform(i),
                       static_cast<const btBoxShape*>(child)->getHalfExtentsWithMargin(), from, to,
                       kBoxSlack))
      return false;
  }
  return true;
}

bool CastAtGrid(btCollisionWorld::RayResultCallback& callback, const btVector3& from, const btVector3& to,
                const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE ||
      object.getUserIndex() != static_cast<int>(Owner::Collider))
    return false;
  const MeshRayGrid* grid = static_cast<const BulletCollider*>(object.getUserPointer())->rayGrid();
  if (!grid) return false;
  if (callback.m_closestHitFraction == btScalar(0.f)) return true;
  // The ray in the mesh's frame, worked out as Bullet works it out.
  const btTransform toLocal = object.getWorldTransform().inverse();
  Bridge bridge(toLocal * from, toLocal * to, callback, object);
  bridge.m_hitFraction = callback.m_closestHitFraction;
  grid->Cast(bridge.m_from, bridge.m_to, bridge);
  return true;
}

bool IsBoxObject(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

namespace {

// The slab test of ExactBoxHit, for a box of half extents `half` placed at `t`.
bool SegmentEntersBox(const btTransform& t, const btVector3& half, const btVector3& from, const btVector3& to,
                      btScalar& fraction, btVector3& normal) {
  const btTransform inv = t.inverse();
  const btVector3 a = inv * from, d = inv * to - a;
  // Slabs: the ray is inside the box between its latest entry and earliest exit.
  btScalar enter = 0.f, exit = 1.f;
  int axis = -1;
  btScalar sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1.f;  // entering through the low face
    if (t0 > t1) {
      btSwap(t0, t1);
      s = 1.f;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    if (t1 < exit) exit = t1;
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // starts inside
  btVector3 local(0, 0, 0);
  local[axis] = sign;
  fraction = enter;
  normal = t.getBasis() * local;
  return true;
}

}  // namespace

bool ExactBoxHit(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
  const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
  return SegmentEntersBox(object.getWorldTransform(), box->getHalfExtentsWithMargin(), from, to, fraction,
                          normal);
}

bool IsCompoundOfBoxes(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape || shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  return compound->getNumChildShapes() > 0;
}

int ExactCompoundHit(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar& fraction, btVector3& normal) {
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  const btTransform& t = object.getWorldTransform();
  int found = -1;
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
    btScalar f;
    btVector3 n;
    if (SegmentEntersBox(t * compound->getChildTransform(i), box->getHalfExtentsWithMargin(), from, to, f,
                         n) &&
        (found < 0 || f < fraction)) {
      found = i;
      fraction = f;
      normal = n;
    }
  }
  return found;
}

}  // namespace engine::bullet
