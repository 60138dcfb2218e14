// A car of one id drives the same wherever it is made: the settings of a car resource cloned
// outside a race (the garage, the benches) are those the race gives the player's car.

#include <gtest/gtest.h>

#include <string>

#include "data/CarTuning.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/engine/core/Resources.h"
#include "platform/vehicle/CarController.h"
#include "support/RaceWorld.h"

namespace game {
namespace {

using vehicle::CarController;

void ExpectSameSettings(const CarController& garage, const CarController& race) {
  EXPECT_EQ(garage.baseSteeringAngle, race.baseSteeringAngle);
  EXPECT_EQ(garage.maxSpeed, race.maxSpeed);
  EXPECT_EQ(garage.engineTorque, race.engineTorque);
  EXPECT_EQ(garage.brakeTorque, race.brakeTorque);
  EXPECT_EQ(garage.speedSensitiveSteering, race.speedSensitiveSteering);
  EXPECT_EQ(garage.driveType, race.driveType);
  EXPECT_EQ(garage.tyreGrip, race.tyreGrip);
  EXPECT_EQ(garage.topSpeed(), race.topSpeed()) << "the engine's pull rebuilt from the same settings";
}

TEST(CarTuning, AGarageCloneAndTheRaceCarOfOneIdGetTheSameSettings) {
  testing_support::RaceWorld w;
  for (const Car& car : GameData::instance->cars) {
    SCOPED_TRACE("car " + std::to_string(car.id));
    GAME::instance->user.currentCarId = car.id;
    RaceManager& race = w.StartRace();
    ASSERT_TRUE(race.myCarController);
    engine::SceneObject* clone =
        engine::SceneObject::Clone(*engine::Resources::Load("Cars/" + std::to_string(car.id)));
    ExpectSameSettings(*clone->GetComponent<CarController>(), *race.myCarController);
    EXPECT_EQ(race.currentNitroPower, TuningFor(car, Car::UserType::PLAYER).nitroPower);
  }
}

}  // namespace
}  // namespace game
