#pragma once
// Rays against box-shaped collision objects, solved exactly. Bullet casts rays at convex
// shapes iteratively, which loses precision on large boxes (a 4 km strip of road gives wheel
// rays centimetres of noise, enough to make a car hop); ray callbacks use this instead. Rays at
// triangle meshes go through the mesh's ray grid (MeshRayGrid) rather than Bullet's tree walk,
// with the same hits. Every other shape is left to Bullet.

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Whether the object's shape is a plain box, which ExactBoxHit handles.
bool IsBoxObject(const btCollisionObject& object);

// Where the segment from `from` to `to` first enters the box object, as a fraction of its
// length, with the box's outward normal there. False if it does not meet the box or starts
// inside it.
bool ExactBoxHit(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal);

// Whether the object's shape is a compound of boxes (a car), which ExactCompoundHit handles.
bool IsCompoundOfBoxes(const btCollisionObject& object);

// Where the segment first enters one of the boxes of a compound-of-boxes object, as ExactBoxHit
// gives it, and which child that is; -1 if it meets none.
int ExactCompoundHit(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar& fraction, btVector3& normal);

// Whether the segment misses the object by a wide margin when its shape is a box or a compound of
// boxes (a car): then Bullet's iterative cast at it would find nothing either. False for every
// other shape, and whenever the segment comes near a box.
bool ClearlyMissesBoxes(const btCollisionObject& object, const btVector3& from, const btVector3& to);

// Hands the callback's ray to the triangles of a mesh object's ray grid, as Bullet's world ray
// test would hand it the triangles its tree walk meets. False (and nothing done) when the object
// is no mesh with a grid.
bool CastAtGrid(btCollisionWorld::RayResultCallback& callback, const btVector3& from, const btVector3& to,
                const btCollisionObject& object);

// For a closest-hit ray callback's needsCollision: solves a box object exactly, or a mesh through
// its grid, and records the hit in the callback when it is the closest so far. Returns whether
// Bullet should still test the object itself (false for boxes and meshes, which are done here).
inline bool RecordExactBoxHit(btCollisionWorld::ClosestRayResultCallback& callback,
                              const btCollisionObject& object) {
  if (!IsBoxObject(object))
    return !CastAtGrid(callback, callback.m_rayFromWorld, callback.m_rayToWorld, object);
  btScalar fraction;
  btVector3 normal;
  if (ExactBoxHit(object, callback.m_rayFromWorld, callback.m_rayToWorld, fraction, normal) &&
      fraction < callback.m_closestHitFraction) {
    callback.m_closestHitFraction = fraction;
    callback.m_collisionObject = &object;
    callback.m_hitNormalWorld = normal;
    callback.m_hitPointWorld.setInterpolate3(callback.m_rayFromWorld, callback.m_rayToWorld, fraction);
  }
  return false;
}

}  // namespace engine::bullet
