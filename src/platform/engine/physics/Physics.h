#pragma once
// The physics the game sees: how pushes are given, ray casts and gravity. Bodies and colliders
// are components (RigidBody.h, Collider.h). The simulation runs in a back end that the program
// installs on its engine; the engine steps it once per fixed 50 Hz tick, after every component's
// OnPhysicsStep, then reports trigger entries. The Bullet back end is installed with
// InstallPhysics (platform/backends/bullet/InstallPhysics.h).

#include "platform/engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;

// How a push given to a body is read.
enum class ForceMode {
  Force,           // newtons, spread over the next physics step
  Impulse,         // newton-seconds, an instant change of momentum: the speed changes by value / mass
  Acceleration,    // metres per second squared over the next step, whatever the mass
  VelocityChange,  // metres per second at once, whatever the mass
};

// Which static colliders a ray meets (Collider::Role): all of them, only the ground (solid and
// ground colliders: what is under a car) or only obstacles (solid and barrier colliders: what is
// in a car's way). Bodies are met by every kind of ray.
enum class RayFilter { Everything, Ground, Obstacles };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;
  // The collider that was hit and the body it belongs to (none for static scenery). Valid until
  // the end of the frame.
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;
};

class Physics {
 public:
  // Casts a ray from `origin` along `direction` (any length) up to `maxDistance` metres and
  // reports the nearest collider it meets. `ignore` is passed through (a car looking past
  // itself); trigger colliders are seen only with `hitTriggers`; `filter` chooses the static
  // colliders the ray can meet. False when nothing is hit or no physics is installed.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr,
                      const RigidBody* ignore = nullptr, bool hitTriggers = false,
                      RayFilter filter = RayFilter::Everything);
  // Gravity of the current engine's physics, (0, -9.81, 0) at start.
  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  // Whether the current engine has physics installed.
  static bool isInstalled();
};
}  // namespace engine
