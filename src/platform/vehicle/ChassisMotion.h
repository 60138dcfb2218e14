#pragma once
// Leans a car's visible body: the nose lifts under acceleration and dips under braking, and the
// body rolls to the outside of a turn. It sits on the car's chassis object (a child of the car)
// and only turns that object; the physics body stays as it is. The car is the CarController
// found on the chassis object's parent or further up.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"

namespace vehicle {

class CarController;

class ChassisMotion : public engine::Component {
 public:
  float pitchPerAcceleration = 0.45f;  // degrees of pitch per m/s² along the car
  float rollPerAcceleration = 0.5f;    // degrees of roll per m/s² across the car
  float maxPitch = 4.f;                // degrees
  float maxRoll = 6.f;                 // degrees
  float responsiveness = 6.f;          // how quickly the body follows, per second

  // The lean now, in degrees: positive pitch is nose down, positive roll leans to the left.
  float pitch() const { return pitch_; }
  float roll() const { return roll_; }

 protected:
  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  engine::Ref<CarController> car_;
  engine::Quaternion restRotation_;
  engine::Vector3 lastVelocity_;
  bool haveVelocity_ = false;
  float targetPitch_ = 0.f, targetRoll_ = 0.f;
  float pitch_ = 0.f, roll_ = 0.f;
};

}  // namespace vehicle
