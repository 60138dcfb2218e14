#pragma once
// One RigidBody in the Bullet world: a btRigidBody whose shape is a compound of the body's
// solid colliders, and, when the body has wheels, a btRaycastVehicle acting on it.

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/backends/bullet/NearbyScenery.h"
#include "platform/backends/bullet/WheelRaycaster.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RigidBody.h"

namespace engine::bullet {

class BulletPhysics;
class BulletCollider;

class BulletBody final : public BodyLink {
 public:
  BulletBody(BulletPhysics& physics, RigidBody& component, std::uint64_t serial);
  ~BulletBody() override;
  BulletBody(const BulletBody&) = delete;
  BulletBody& operator=(const BulletBody&) = delete;

  // BodyLink
  Vector3 velocity() const override;
  void SetVelocity(Vector3 v) override;
  Vector3 angularVelocity() const override;
  void SetAngularVelocity(Vector3 degreesPerSecond) override;
  void AddForce(Vector3 force, ForceMode mode) override;
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) override;
  void AddTorque(Vector3 torque, ForceMode mode) override;
  bool isSleeping() const override;
  void WakeUp() override;
  void SettingsChanged() override;
  void WheelsChanged() override;

  RigidBody& component() const { return component_; }
  std::uint64_t serial() const { return serial_; }
  btRigidBody& body() const { return *body_; }
  // The scenery near the body, for the rays cast from it.
  NearbyScenery& nearbyScenery() { return nearby_; }
  bool isVehicle() const { return vehicle_ != nullptr; }
  // Whether the car's wheels carry its box clear of the road this step, so the box's contacts
  // with ground scenery can be left out (UpdateCarried works it out before each step).
  bool carriedByWheels() const { return carried_; }
  void UpdateCarried(float seconds);

  // The body's frame (its centre of mass) as its object's transform places it.
  btTransform FrameFromObject() const;
  // A collider's frame relative to this body's frame, from the transforms.
  btTransform LocalFrameOf(const BulletCollider& collider) const;

  // Solid colliders that make up the shape. Removing one takes it out of the compound at once;
  // the rest of the rebuild waits for RebuildShape.
  void AddPart(BulletCollider& collider);
  void RemovePart(BulletCollider& collider);
  const std::vector<BulletCollider*>& parts() const { return parts_; }
  // The collider of compound child `index`, or the first one.
  BulletCollider* PartAt(int index) const;
  void ForgetParts() { parts_.clear(); }
  bool needsShape() const { return needsShape_; }
  void RebuildShape();
  void UpdatePartFrame(BulletCollider& collider);

  // Called before each step: follow a transform moved by game code, hand the wheels their
  // controls. After each step: write the pose and wheel states back.
  bool transformMoved() const;
  void Teleport();
  void PushWheelControls(float seconds);
  // The wheels' visible poses are worked out only when `poseWheels` (something draws them).
  void WriteBack(bool poseWheels);
  void RememberRevision();

 private:
  void ApplySettings();
  void BuildVehicle();
  void WheelPose(const btWheelInfo& info, WheelState& state) const;
  void AddToWorld();
  void RemoveFromWorld();

  BulletPhysics& physics_;
  RigidBody& component_;
  std::uint64_t serial_;
  Vector3 centerOfMass_;  // the one the shape was built with
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<BulletCollider*> parts_;
  bool needsShape_ = false;
  bool inWorld_ = false;
  NearbyScenery nearby_;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::uint64_t revision_ = 0;
  btScalar bottom_ = 0;  // the lowest point of the shape's bounds, in the body's frame
  bool carried_ = false;
};

}  // namespace engine::bullet
