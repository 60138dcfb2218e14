#pragma once
// A car: four raycast wheels on the RigidBody of the same object, driven by four inputs. Whoever
// drives the car (the player's controls, an AIDriver) only writes the inputs; the controller
// turns them into steering, engine and brake forces once per physics step. While input is off
// the inputs are ignored and the car rolls to a stop.
//
// Units: metres, seconds, kilograms, newtons, degrees; maxSpeed in km/h. The settings are sized
// for a body of about 1500 kg: engine torque 6,000 to 18,000 and maximum speed 300 to 900 span
// an entry hatchback to a hypercar, brake torque 4,000 to 14,400 from soft to hard brakes.
// See docs/physics.md for how to build a car object.

#include <array>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/RigidBody.h"

namespace vehicle {

class ChassisMotion;

class CarController : public engine::Component {
 public:
  enum class DriveType { FrontWheels, RearWheels, AllWheels };
  enum WheelIndex { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

  // ---- inputs, read every physics step ----
  bool inputEnabled = true;
  float gasInput = 0.f;        // 0..1
  float brakeInput = 0.f;      // 0..1; once the car has stopped it drives backwards
  float handbrakeInput = 0.f;  // 0..1; locks the rear wheels and lets the tail slide
  float steeringInput = 0.f;   // -1 full left .. 1 full right (larger values are clamped)

  // The car's race is over: its input goes off, and once it has rolled to a stop its body sleeps
  // where it stands (no wheel rays, no contacts with the road) until something hits it: its body
  // is allowed to sleep. Turning the input on again wakes it and keeps it awake.
  void Park();
  bool parked() const { return parked_; }
  // What takes a parked car to where it stops (ParkingDriver) drives it through these while `on`:
  // the race's inputs stay off. Read only while the car is parked and its input is off.
  struct ParkingInput {
    bool on = false;
    float gas = 0.f;
    float brake = 0.f;
    float steer = 0.f;
  };
  ParkingInput parkingInput;

  // ---- settings ----
  // Steering at standstill: 35 turns the front wheels about 22 degrees, 98 about 39.
  float baseSteeringAngle = 35.f;
  // Top-speed setting in km/h; the speed actually reached rises with it and stays below it
  // (300 gives about 150 km/h, 900 about 270 km/h). Takes effect on RebuildTorqueCurve.
  float maxSpeed = 300.f;
  // Pull of the engine; 6,000 gives about 3.6 m/s² from standstill on 1500 kg. Takes effect on
  // RebuildTorqueCurve.
  float engineTorque = 6000.f;
  // Strength of the brakes; 4,000 decelerates about 4 m/s², 14,400 about 14 m/s².
  float brakeTorque = 4000.f;
  // Narrows the steering as speed grows to the wheel angle whose circle takes what the tyres
  // hold at that speed (and a little over), so a full input runs wide rather than spins.
  bool speedSensitiveSteering = true;
  // How far past that circle a full input turns the wheels, as a multiple of its angle: room for
  // the tyres' slip, so a driver steering by the lock's share (the AI) finds all the grip at
  // about half the input. 1 makes the whole input range turn harder, up to the grip at full
  // input, as the player's car has it (a tilt or a stick spreads over the whole turn).
  static constexpr float kSteeringOverGrip = 1.8f;
  float steeringOverGrip = kSteeringOverGrip;
  DriveType driveType = DriveType::FrontWheels;
  // The visible body, leaned by its ChassisMotion; the child "Chassis" when left unset.
  engine::Ref<engine::SceneObject> chassis;
  // The wheel objects in WheelIndex order; descendants named "WheelFL", "WheelFR", "WheelRL"
  // and "WheelRR" when left unset. Where they stand when the car is created is where the
  // wheels sit on level ground; the controller turns and moves them with the wheels.
  std::array<engine::Ref<engine::SceneObject>, 4> wheels;
  // Tyres and suspension; changes take effect on RebuildWheels.
  float wheelRadius = 0.34f;
  float suspensionDistance = 0.2f;   // from the mount down to the wheel centre on level ground
  float suspensionStiffness = 30.f;  // per kilogram of body: sags g / (4 k) on level ground
  float tyreGrip = 1.8f;             // sideways grip as a multiple of the load on a tyre

  // Rebuilds the engine's pull over speed from engineTorque and maxSpeed.
  void RebuildTorqueCurve();
  // Hands the wheel layout and tuning to the body again.
  void RebuildWheels();

  // ---- what the car is doing ----
  engine::RigidBody* rigidBody() const { return body_.get(); }
  ChassisMotion* chassisMotion() const;
  // Speed along the car's heading in m/s (negative when going backwards), and in km/h.
  float speed() const { return speed_; }
  float speedKmh() const { return speed_ * 3.6f; }
  // The speed in m/s at which the engine's pull runs out.
  float topSpeed() const { return topSpeed_; }
  // The engine's pull in newtons at a forward speed, from the torque curve.
  float DriveForceAt(float speed) const;
  // The front wheels' angle in degrees that a full steering input gives at a speed.
  float MaxSteeringAngleAt(float speed) const { return MaxSteeringAngleAt(speed, steeringOverGrip); }
  // The same with another steeringOverGrip.
  float MaxSteeringAngleAt(float speed, float overGrip) const;
  // The front wheels' angle now (positive is right).
  float steeringAngle() const { return steeringAngle_; }
  // What full brakes take off the speed, in m/s², on this car's mass.
  float brakeDeceleration() const;
  // The sideways acceleration in m/s² its tyres hold at a speed on level ground, downforce
  // included.
  float CorneringGripAt(float speed) const;
  // Newtons pressing the car down per (m/s)²; grows with the top-speed setting, as a faster car
  // carries more wing. Set by RebuildTorqueCurve.
  float downforce() const { return downforce_; }
  // Distance between the front and rear axles.
  float wheelbase() const { return wheelbase_; }
  int groundedWheels() const;
  bool isReversing() const { return reversing_; }

 protected:
  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  struct Demand {
    float drive = 0.f;  // newtons from the engine, negative backwards
    float brake = 0.f;  // newtons of service brake
    float hold = 0.f;   // newtons of rolling resistance or engine braking
    float handbrake = 0.f;
  };
  void FindParts();
  Demand Decide(float gas, float brake, float handbrake) const;
  void ApplyToWheels(const Demand& d, float handbrake);
  void ApplyAerodynamics();
  void DampYaw();
  void GlideAlongWalls();
  void KeepUpright();
  void PlaceWheelObjects();

  engine::Ref<engine::RigidBody> body_;
  std::vector<float> torqueCurve_;  // pull in newtons at evenly spaced speeds up to topSpeed_
  float topSpeed_ = 1.f;
  float downforce_ = 0.6f;
  float speed_ = 0.f;
  engine::Vector3 stepVelocity_;  // the body's motion when the last step began
  engine::Vector3 stepSpin_;
  bool touchingWall_ = false;  // the last step touched a wall
  float wallSpinFrom_ = 0.f;   // the car's turn, degrees per second, when the touch began
  float steeringAngle_ = 0.f;
  float wheelbase_ = 2.6f;
  bool reversing_ = false;
  bool wheelsReady_ = false;
  bool parked_ = false;
  static constexpr float kParkedStill = 0.5f;  // m/s
  std::array<engine::Quaternion, 4> wheelBaseRotation_{};
};

}  // namespace vehicle
