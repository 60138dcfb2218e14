#pragma once
// What a physics back end implements. Game code does not use this header: it talks to
// RigidBody, the colliders and Physics. Each enabled body and collider holds a link made by the
// installed back end, which lives until the component is disabled or destroyed.

#include <memory>

#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Physics.h"

namespace engine {

class Collider;
class RigidBody;

// A body's presence in the simulation.
class BodyLink {
 public:
  virtual ~BodyLink() = default;
  virtual Vector3 velocity() const = 0;
  virtual void SetVelocity(Vector3 v) = 0;
  virtual Vector3 angularVelocity() const = 0;  // degrees per second, world axes
  virtual void SetAngularVelocity(Vector3 degreesPerSecond) = 0;
  // `force` is in world axes; its meaning follows `mode`.
  virtual void AddForce(Vector3 force, ForceMode mode) = 0;
  virtual void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) = 0;
  virtual void AddTorque(Vector3 torque, ForceMode mode) = 0;
  virtual bool isSleeping() const = 0;
  virtual void WakeUp() = 0;
  // Mass, damping, gravity, sleeping or centre of mass changed on the component.
  virtual void SettingsChanged() = 0;
  // The wheel layout changed on the component.
  virtual void WheelsChanged() = 0;
};

// A collider's presence in the simulation.
class ColliderLink {
 public:
  virtual ~ColliderLink() = default;
  // Shape, trigger flag or surface changed on the component.
  virtual void Changed() = 0;
};

class PhysicsWorld : public EngineSystem {
 public:
  ~PhysicsWorld() override;
  // The physics installed on the current engine, or none.
  static PhysicsWorld* Installed();
  // Tells Installed() that `world` is `engine`'s physics, so that the many look-ups of a step
  // (every ray, every grip estimate) need no search of the engine's systems. Kept until the
  // world is destroyed.
  static void Register(Engine& engine, PhysicsWorld& world);
  SystemOrder order() const override { return SystemOrder::Physics; }

  virtual std::unique_ptr<BodyLink> AddBody(RigidBody& body) = 0;
  virtual std::unique_ptr<ColliderLink> AddCollider(Collider& collider) = 0;
  virtual bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                       const RigidBody* ignore, bool hitTriggers, RayFilter filter) = 0;
  virtual Vector3 gravity() const = 0;
  virtual void SetGravity(Vector3 gravity) = 0;

 private:
  Engine* engine_ = nullptr;  // the engine it was registered on, if any
};

}  // namespace engine
