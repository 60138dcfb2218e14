#pragma once
// How fast a car's engine turns, for its sound. The car controller knows speed and throttle, not
// revs, so the revs come from a gearbox model: the gear is the one whose share of the car's top
// speed the car is in, the revs climb through it from where the last shift left them to the
// redline, and below walking pace the clutch slips, so the throttle revs a car that stands.
// The revs follow their target smoothly, as a flywheel would.

#include <memory>

#include "platform/engine/audio/SoundClip.h"

namespace game {

// One engine's sound and its revs: the looping clip (made at clipRpm) and the gearbox.
struct EngineVoice {
  std::shared_ptr<const engine::SoundClip> clip;
  float clipRpm = 3000.f;  // the clip's pitch is 1 at these revs
  float idleRpm = 900.f;
  float redlineRpm = 7000.f;
  int gears = 5;
  float loudness = 1.f;  // 0..1, against the other cars
};

class EngineRevs {
 public:
  explicit EngineRevs(const EngineVoice& voice = {}) : voice_(voice), rpm_(voice.idleRpm) {}

  // The revs a speed (m/s, either direction) and a throttle (0..1) ask for, on a car whose
  // engine's pull runs out at `topSpeed`; `gear` gets the gear, 1 first.
  float TargetRpm(float speed, float topSpeed, float throttle, int* gear = nullptr) const;
  // Moves the revs towards the target over `seconds` and returns them.
  float Update(float speed, float topSpeed, float throttle, float seconds);
  float rpm() const { return rpm_; }
  int gear() const { return gear_; }
  // The clip's pitch at the revs now.
  float pitch() const { return rpm_ / voice_.clipRpm; }

 private:
  // The share of the top speed at which gear g (1..gears) runs out.
  float GearTop(int g) const;
  EngineVoice voice_;
  float rpm_;
  int gear_ = 1;
};

}  // namespace game
