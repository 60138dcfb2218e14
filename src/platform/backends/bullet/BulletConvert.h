#pragma once
// Our value types to Bullet's and back. Both use the same axes and the same quaternion
// convention, so the conversion copies components.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/core/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion{q.x(), q.y(), q.z(), q.w()}.Normalized();
}
inline btTransform MakeTransform(Vector3 p, Quaternion r) {
  return btTransform(ToBt(r), ToBt(p));
}

// What a Bullet collision object's user pointer refers to.
enum class Owner : int { None = 0, Body = 1, Collider = 2 };

}  // namespace engine::bullet
