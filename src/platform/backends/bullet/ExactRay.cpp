#include "platform/backends/bullet/ExactRay.h"

namespace engine::bullet {

bool IsBoxObject(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

bool ExactBoxHit(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
  const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btTransform& t = object.getWorldTransform();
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

}  // namespace engine::bullet
