#pragma once
// Rays against box-shaped collision objects, solved exactly. Bullet casts rays at convex
// shapes iteratively, which loses precision on large boxes (a 4 km strip of road gives wheel
// rays centimetres of noise, enough to make a car hop); ray callbacks use this instead and
// leave every other shape to Bullet.

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Whether the object's shape is a plain box, which ExactBoxHit handles.
bool IsBoxObject(const btCollisionObject& object);

// Where the segment from `from` to `to` first enters the box object, as a fraction of its
// length, with the box's outward normal there. False if it does not meet the box or starts
// inside it.
bool ExactBoxHit(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal);

}  // namespace engine::bullet
