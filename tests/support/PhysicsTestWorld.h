#pragma once
// A headless engine with the Bullet physics installed, stepped one physics tick per frame.

#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/physics/Physics.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

class PhysicsTestWorld : public HeadlessWorld {
 public:
  explicit PhysicsTestWorld(std::uint64_t seed = 1) : HeadlessWorld(seed) { engine::InstallPhysics(engine); }

  // Frames of 0.02 s: each holds exactly one physics step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(engine::Clock::kStepSeconds);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / engine::Clock::kStepSeconds + 0.5f)); }
};

}  // namespace testing_support
