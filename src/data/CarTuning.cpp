#include "data/CarTuning.h"

#include "platform/vehicle/CarController.h"

namespace game {

namespace {

// What every opponent steers and brakes with, whatever its ratings.
constexpr float kOpponentSteering = 63.f;
constexpr float kOpponentBrakeTorque = 7200.f;
// The player's whole steering range spans the turn up to the grip (a tilt held at 12 degrees of
// 35 turned a fifth of what 24 did, and all past 24 the same); the opponents steer by the lock.
constexpr float kPlayerSteeringOverGrip = 1.05f;
constexpr float kOpponentSteeringOverGrip = 1.8f;

}  // namespace

CarTuning TuningFor(const Car& car, Car::UserType driver) {
  const bool player = driver == Car::UserType::PLAYER;
  CarTuning t;
  t.opponent = !player;
  t.steeringAngle = player ? car.handling / 10.f * 70.f : kOpponentSteering;
  t.maxSpeed = car.topSpeed / 10.f * 500.f;
  t.engineTorque = car.topSpeed / 10.f * 10000.f;
  t.brakeTorque = player ? car.brakes / 10.f * 8000.f : kOpponentBrakeTorque;
  t.nitroPower = player ? car.nitro / 10.f * 100.f : 0.f;
  t.steeringOverGrip = player ? kPlayerSteeringOverGrip : kOpponentSteeringOverGrip;
  return t;
}

void ApplyTuning(vehicle::CarController& controller, const CarTuning& tuning) {
  if (tuning.opponent) {
    controller.speedSensitiveSteering = true;
    controller.driveType = vehicle::CarController::DriveType::FrontWheels;
  }
  controller.baseSteeringAngle = tuning.steeringAngle;
  controller.maxSpeed = tuning.maxSpeed;
  controller.engineTorque = tuning.engineTorque;
  controller.brakeTorque = tuning.brakeTorque;
  controller.steeringOverGrip = tuning.steeringOverGrip;
  controller.RebuildTorqueCurve();
}

}  // namespace game
