#include "platform/engine/physics/Physics.h"

#include "platform/engine/physics/PhysicsWorld.h"

#include <vector>

namespace engine {

namespace {

struct Registered {
  const Engine* engine;
  PhysicsWorld* world;
};

std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  std::erase_if(Registry(), [this](const Registered& r) { return r.world == this; });
}

void PhysicsWorld::Register(Engine& engine, PhysicsWorld& world) {
  Registry().push_back({&engine, &world});
}

PhysicsWorld* PhysicsWorld::Installed() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  for (const Registered& r : Registry())
    if (r.engine == engine) return r.world;
  return engine->GetSystem<PhysicsWorld>();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                      const RigidBody* ignore, bool hitTriggers, RayFilter filter) {
  PhysicsWorld* world = PhysicsWorld::Installed();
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
