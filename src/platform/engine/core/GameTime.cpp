/*
 * Keeps real and scaled game time and works out how many physics steps a frame owes.
 * Engine::RunFrame calls BeginFrame once per normal frame and raises physicsTicks after each step.
 * The GameTime functions read or set the clock of the current world.
 */
#include "platform/engine/core/GameTime.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/World.h"

namespace engine {

int Clock::BeginFrame(float unscaledSeconds) {
  unscaledSeconds = std::clamp(unscaledSeconds, 0.f, kMaxFrameSeconds);
  ++frameCount;
  unscaledDeltaTime = unscaledSeconds;
  unscaledTime += unscaledSeconds;
  float scale = std::max(timeScale, 0.f);
  // Scaled time adds up in whole nanoseconds, so float errors do not build up: 0.016 s at scale
  // 0.5 adds 8000000.
  std::int64_t stepNs = std::llround(static_cast<double>(unscaledSeconds) * scale * 1e9);
  scaledNs_ += stepNs;
  deltaTime = static_cast<float>(stepNs * 1e-9);
  time = static_cast<double>(scaledNs_) * 1e-9;
  // Steps due since the start less those already run; the rest carries over. With 20 ms steps, 50
  // ms and one tick done give one step now and leave 10 ms.
  std::int64_t due = scaledNs_ / kStepNs - physicsTicks;
  return static_cast<int>(due);
}

float GameTime::timeScale() {
  return World::Current().clock().timeScale;
}
void GameTime::SetTimeScale(float scale) {
  World::Current().clock().timeScale = std::max(scale, 0.f);
}
float GameTime::deltaTime() {
  Clock& c = World::Current().clock();
  return c.inPhysicsStep ? Clock::kStepSeconds : c.deltaTime;
}
float GameTime::unscaledDeltaTime() {
  return World::Current().clock().unscaledDeltaTime;
}
float GameTime::time() {
  return static_cast<float>(World::Current().clock().time);
}
float GameTime::unscaledTime() {
  return static_cast<float>(World::Current().clock().unscaledTime);
}
std::uint64_t GameTime::frameCount() {
  return World::Current().clock().frameCount;
}
std::int64_t GameTime::physicsTicks() {
  return World::Current().clock().physicsTicks;
}

}  // namespace engine
