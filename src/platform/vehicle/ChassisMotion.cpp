/*
 * Physics steps turn the change in the body's velocity into a lean to aim for, and frames ease the
 * shown lean towards it, so the two may run at different rates. The lean is applied on top of the
 * rest rotation taken at creation, so it does not build up from frame to frame.
 */
#include "platform/vehicle/ChassisMotion.h"

#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace vehicle {

using engine::Vector3;

void ChassisMotion::OnCreated() {
  restRotation_ = transform().localRotation();
  for (engine::Transform* t = transform().parent(); t && !car_; t = t->parent())
    car_ = t->sceneObject().GetComponent<CarController>();
}

void ChassisMotion::OnCloned(const engine::CloneMap& map) {
  car_ = map.Remap(car_);
}

void ChassisMotion::OnPhysicsStep() {
  CarController* car = car_.get();
  engine::RigidBody* body = car ? car->rigidBody() : nullptr;
  if (!body) return;
  Vector3 v = body->velocity();
  // The first step only stores its velocity, as there is no earlier one to compare; a car already
  // moving would otherwise seem to jolt.
  if (haveVelocity_) {
    Vector3 a = (v - lastVelocity_) / engine::Clock::kStepSeconds;
    const engine::Transform& frame = car->transform();
    float along = Vector3::Dot(a, frame.forward());
    float across = Vector3::Dot(a, frame.right());
    // Accelerating lifts the nose (negative pitch); a turn to the right pushes the body out to
    // the left (positive roll).
    targetPitch_ = engine::Clamp(-along * pitchPerAcceleration, -maxPitch, maxPitch);
    targetRoll_ = engine::Clamp(across * rollPerAcceleration, -maxRoll, maxRoll);
  }
  lastVelocity_ = v;
  haveVelocity_ = true;
}

void ChassisMotion::OnFrame() {
  if (!car_) return;
  // The exponential makes the easing independent of frame rate: at responsiveness 6, 0.1 s closes
  // about 45% of the gap, in one frame or several.
  float follow = 1.f - std::exp(-responsiveness * engine::GameTime::deltaTime());
  pitch_ += (targetPitch_ - pitch_) * follow;
  roll_ += (targetRoll_ - roll_) * follow;
  if (!engine::Engine::Current().drawsFrames()) return;  // the lean is only seen
  transform().SetLocalRotation(restRotation_ * engine::Quaternion::Euler(pitch_, 0.f, roll_));
}

}  // namespace vehicle
