#pragma once
// How a catalog car's ratings become the settings its controller drives with: one rule for the
// race's cars and for a car cloned anywhere else (the garage, the benches), so a car of one id
// drives the same wherever it is made.

#include "data/Car.h"

namespace vehicle {
class CarController;
}

namespace game {

struct CarTuning {
  float steeringAngle = 0.f;  // the controller's baseSteeringAngle
  float maxSpeed = 0.f;
  float engineTorque = 0.f;
  float brakeTorque = 0.f;
  // The push of each nitro step; only the player's car boosts.
  float nitroPower = 0.f;
  // The controller's steeringOverGrip: the player's full tilt turns as hard as the tyres hold,
  // the opponents keep the controller's room for slip.
  float steeringOverGrip = 1.8f;
  // Opponents steer less as they go faster and drive the front wheels whatever their body's
  // drive; the player's car keeps the body's.
  bool opponent = false;
};

// The settings of a car of these ratings driven by `driver`. Single precision throughout: each
// rating is divided by 10 first, then multiplied.
CarTuning TuningFor(const Car& car, Car::UserType driver);

// Writes the settings into the controller and rebuilds its engine's pull from them.
void ApplyTuning(vehicle::CarController& controller, const CarTuning& tuning);

}  // namespace game
