#pragma once
// Game time. One snapshot per frame; game logic never reads the wall clock.

#include <cstdint>

namespace engine {

// The clock of one engine. Scaled time is kept in whole nanoseconds so the number of 50 Hz
// physics steps per frame comes out the same on every machine.
class Clock {
 public:
  // One physics step, 20 ms; its other units are derived from this one.
  static constexpr std::int64_t kStepMs = 20;
  static constexpr std::int64_t kStepNs = kStepMs * 1'000'000;
  static constexpr float kStepSeconds = static_cast<float>(kStepMs) / 1000.f;
  static_assert(kStepSeconds == 0.02f);
  static constexpr float kMaxFrameSeconds = 1.f / 3.f;  // a longer stall is not caught up

  // Starts a frame of `unscaledSeconds`; returns how many physics steps are due in it.
  int BeginFrame(float unscaledSeconds);

  float timeScale = 1.f;
  float deltaTime = 0.f;  // scaled length of the current frame
  float unscaledDeltaTime = 0.f;
  double time = 0.0;  // scaled seconds since start, at this frame
  double unscaledTime = 0.0;
  std::uint64_t frameCount = 0;   // frames begun so far; the first frame is 1
  std::int64_t physicsTicks = 0;  // physics steps run so far
  bool inPhysicsStep = false;

 private:
  std::int64_t scaledNs_ = 0;
};

// What game code reads and sets.
class GameTime {
 public:
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled frame time; inside a physics step, the step length.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  // Unscaled seconds since start: the time scale does not hold it.
  static float unscaledTime();
  static float fixedDeltaTime() { return Clock::kStepSeconds; }
  static std::uint64_t frameCount();
  // Physics steps run so far: a clock of whole 0.02 s steps that a time scale of 0 stops.
  static std::int64_t physicsTicks();
};

}  // namespace engine
