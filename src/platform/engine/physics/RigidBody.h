#pragma once
// A body moved by the physics simulation. Its shape is made of the colliders on its object and
// on child objects (those not under another RigidBody). After every physics step the body's pose
// is written to its object's transform; moving the object by its transform (SetPosition,
// LookAt, ...) teleports the body there. A body with wheels (SetWheels) is a raycast vehicle,
// and a teleported vehicle also stops dead.
// Units: kilograms, metres, seconds, newtons; angles and angular speeds in degrees.

#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Wheel.h"

namespace engine {

class BodyLink;

class RigidBody : public Component {
 public:
  RigidBody();
  // A copy (SceneObject::Clone) takes the settings and wheels, not the motion.
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Share of the speed lost per second to drag (0 = none).
  float linearDamping() const { return linearDamping_; }
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  // The point the body turns about, in its object's frame (the object's origin by default).
  // Cars keep it low, near the axles, so they lean little and do not tip over.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  // A body left at rest falls asleep and costs nothing until touched. Cars keep it off.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;  // degrees per second about the world axes
  void SetAngularVelocity(Vector3 degreesPerSecond);

  // Pushes in world axes, or in the body's own axes (x right, y up, z forward).
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  // Torque in newton-metres (Force) or newton-metre-seconds (Impulse); with Acceleration or
  // VelocityChange the value is degrees per second squared or degrees per second.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void WakeUp();

  // Wheels make the body a raycast vehicle (see Wheel.h). Setting them rebuilds the vehicle.
  void SetWheels(std::vector<WheelSettings> wheels);
  const std::vector<WheelSettings>& wheels() const { return wheels_; }
  int wheelCount() const { return static_cast<int>(wheels_.size()); }
  // What the wheel does in the next steps, until set again.
  void SetWheelControl(int index, const WheelControl& control);
  const WheelControl& wheelControl(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  // What the wheel did in the last step.
  const WheelState& wheelState(int index) const { return states_.at(static_cast<std::size_t>(index)); }
  // The walls a body with wheels touched in the last step.
  const BarrierContact& barrierContact() const { return barrierContact_; }

  // For physics back ends: the link while the body is simulated, and the wheel states it writes.
  BodyLink* link() const { return link_.get(); }
  WheelState& backendWheelState(int index) { return states_.at(static_cast<std::size_t>(index)); }
  BarrierContact& backendBarrierContact() { return barrierContact_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void NotifySettings();

  float mass_ = 1.f;
  bool useGravity_ = true;
  float linearDamping_ = 0.f;
  float angularDamping_ = 0.05f;
  Vector3 centerOfMass_;
  bool sleepingAllowed_ = true;
  // Motion kept while the body is not simulated (disabled, or no physics installed).
  Vector3 velocity_;
  Vector3 angularVelocity_;
  std::vector<WheelSettings> wheels_;
  std::vector<WheelControl> controls_;
  std::vector<WheelState> states_;
  BarrierContact barrierContact_;
  std::unique_ptr<BodyLink> link_;
};

}  // namespace engine
