/*
 * Holds a body's settings, motion and wheels, and passes changes to its link while it is
 * simulated. With a link, speeds are read from the simulation; without one, they come from the
 * fields here. Enabling hands the kept motion to the new link and disabling takes it back, so a
 * body keeps its speed across a pause.
 */
#include "platform/engine/physics/RigidBody.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody::RigidBody() = default;

// Controls and states start at their defaults but match the wheel count, so each wheel index of
// the copy is valid.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      centerOfMass_(other.centerOfMass_),
      sleepingAllowed_(other.sleepingAllowed_),
      wheels_(other.wheels_),
      controls_(other.wheels_.size()),
      states_(other.wheels_.size()) {}

RigidBody::~RigidBody() = default;

void RigidBody::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::Installed()) {
    link_ = world->AddBody(*this);
    link_->SetVelocity(velocity_);
    link_->SetAngularVelocity(angularVelocity_);
  }
}

void RigidBody::OnDisabled() {
  if (!link_) return;
  // The speeds must be read before the link is dropped, or the motion would be lost.
  velocity_ = link_->velocity();
  angularVelocity_ = link_->angularVelocity();
  link_.reset();
}

void RigidBody::NotifySettings() {
  if (link_) link_->SettingsChanged();
}

void RigidBody::SetMass(float kilograms) {
  // The floor keeps the mass above zero, since AddForce divides by it.
  mass_ = kilograms > 1e-4f ? kilograms : 1e-4f;
  NotifySettings();
}

void RigidBody::SetUseGravity(bool use) {
  useGravity_ = use;
  NotifySettings();
}

void RigidBody::SetAngularDamping(float damping) {
  angularDamping_ = Clamp01(damping);
  NotifySettings();
}

void RigidBody::SetCenterOfMass(Vector3 local) {
  centerOfMass_ = local;
  NotifySettings();
}

void RigidBody::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  NotifySettings();
}

Vector3 RigidBody::velocity() const {
  return link_ ? link_->velocity() : velocity_;
}

void RigidBody::SetVelocity(Vector3 velocity) {
  // Stored even with a link, though velocity() then answers from the link and OnDisabled
  // overwrites this field.
  velocity_ = velocity;
  if (link_) link_->SetVelocity(velocity);
}

Vector3 RigidBody::angularVelocity() const {
  return link_ ? link_->angularVelocity() : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vector3 degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_) link_->SetAngularVelocity(degreesPerSecond);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (link_) {
    link_->AddForce(force, mode);
    return;
  }
  // Without a simulation only the instant pushes have an effect.
  if (mode == ForceMode::Impulse) velocity_ += force / mass_;
  // With a mass of 2, an impulse of 10 adds 5 m/s, while a velocity change of 10 adds 10.
  if (mode == ForceMode::VelocityChange) velocity_ += force;
}

void RigidBody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(transform().TransformDirection(force), mode);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (link_) {
    link_->AddForceAtPosition(force, worldPoint, mode);
  } else {
    // Without a link the point is ignored: the push changes the speed but adds no spin.
    AddForce(force, mode);
  }
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
  if (link_) link_->AddTorque(torque, mode);
}

bool RigidBody::isSleeping() const {
  return link_ && link_->isSleeping();
}

void RigidBody::WakeUp() {
  if (link_) link_->WakeUp();
}

void RigidBody::SetWheels(std::vector<WheelSettings> wheels) {
  wheels_ = std::move(wheels);
  // All three lists share one index, so they are resized together, before the link is told.
  // Earlier controls and states are reset, even for wheels that stay the same.
  controls_.assign(wheels_.size(), WheelControl{});
  states_.assign(wheels_.size(), WheelState{});
  if (link_) link_->WheelsChanged();
}

void RigidBody::SetWheelControl(int index, const WheelControl& control) {
  // An index out of range throws; a negative one becomes a huge unsigned value and throws too.
  controls_.at(static_cast<std::size_t>(index)) = control;
}

}  // namespace engine
