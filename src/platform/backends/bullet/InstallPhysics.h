#pragma once
// Installs the Bullet physics world on an engine, once, right after the engine is made (the
// program, the tests and the benchmarks that simulate). Without it the physics facade answers
// no hits and bodies do not move.

namespace engine {

class Engine;

void InstallPhysics(Engine& engine);

}  // namespace engine
