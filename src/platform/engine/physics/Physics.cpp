/*
 * Finds the current engine's physics world and forwards ray casts and gravity to it, with fallback
 * answers when there is none.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The world installed on one engine: each run has its own, like the other registries.
struct InstalledWorld {
  PhysicsWorld* world = nullptr;
};

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  if (!engine_) return;
  // Taken by reference so the entry itself can be cleared, and only if it still names this world:
  // one registered later stays installed.
  PhysicsWorld*& installed = engine_->RunState<InstalledWorld>().world;
  if (installed == this) installed = nullptr;
}

void PhysicsWorld::Register(Engine& engine, PhysicsWorld& world) {
  world.engine_ = &engine;
  engine.RunState<InstalledWorld>().world = &world;
}

PhysicsWorld* PhysicsWorld::Installed() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  // A registered world is returned at once; otherwise the engine's systems are searched.
  if (PhysicsWorld* world = engine->RunState<InstalledWorld>().world) return world;
  return engine->GetSystem<PhysicsWorld>();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                      const RigidBody* ignore, bool hitTriggers, RayFilter filter) {
  PhysicsWorld* world = PhysicsWorld::Installed();
  // A direction shorter than about 1e-6 has no usable heading to normalise, so the ray counts as a
  // miss. `hit` is then left untouched.
  if (!world || maxDistance <= 0.f || direction.SqrMagnitude() < 1e-12f) return false;
  return world->Raycast(origin, direction.Normalized(), maxDistance, hit, ignore, hitTriggers, filter);
}

Vector3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Installed();
  return world ? world->gravity() : Vector3{0.f, -9.81f, 0.f};
}

void Physics::SetGravity(Vector3 gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Installed()) world->SetGravity(gravity);
}

bool Physics::isInstalled() {
  return PhysicsWorld::Installed() != nullptr;
}

}  // namespace engine
