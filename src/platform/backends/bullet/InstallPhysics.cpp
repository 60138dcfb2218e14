/*
 * Adds a Bullet world to an engine that has no physics system yet, then registers it.
 */
#include "platform/backends/bullet/InstallPhysics.h"

#include "platform/backends/bullet/BulletPhysics.h"
#include "platform/engine/core/Engine.h"

namespace engine {

void InstallPhysics(Engine& engine) {
  if (engine.GetSystem<PhysicsWorld>()) return;
  // AddSystem takes ownership; Register receives a reference to that same world.
  PhysicsWorld::Register(engine, *engine.AddSystem(std::make_unique<bullet::BulletPhysics>()));
}

}  // namespace engine
