// The AI driver on the test circuit: laps in every drive type, getting unstuck, input off, a
// field given more power, and repeatable runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/Random.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"
#include "support/TestCircuit.h"

using engine::SceneObject;
using engine::Vector3;
using testing_support::SpawnTestCar;
using testing_support::TestCircuit;
using vehicle::AIDriver;
using vehicle::CarController;

namespace {

// Counts laps from the circuit's gates, which must be passed in order.
class LapCounter : public engine::Component {
 public:
  int gates = 4;
  int next = 0;
  int laps = -1;  // the first crossing of gate 0 starts lap 1

 protected:
  void OnTriggerEntered(const engine::Collider& other) override {
    if (!other.sceneObject().CompareTag("gate")) return;
    if (other.sceneObject().name() != "Gate " + std::to_string(next)) return;
    if (next == 0) ++laps;
    next = (next + 1) % gates;
  }
};

// The settings the game gives an opponent: fixed steering, brakes and drive type, speed and
// engine from its rating.
void MakeOpponent(CarController& car, float topSpeedRating) {
  car.speedSensitiveSteering = true;
  car.driveType = CarController::DriveType::FrontWheels;
  car.baseSteeringAngle = 63.f;
  car.maxSpeed = topSpeedRating / 10.f * 500.f;
  car.engineTorque = topSpeedRating / 10.f * 10000.f;
  car.brakeTorque = 7200.f;
  car.RebuildTorqueCurve();
}

struct LapCase {
  const char* name;
  CarController::DriveType drive;
  float rating;
};

class AIDriverLaps : public ::testing::TestWithParam<LapCase> {};

TEST_P(AIDriverLaps, CompletesThreeLapsWithoutGettingStuck) {
  testing_support::PhysicsTestWorld w;
  testing_support::CircuitOptions options;
  options.gates = 4;
  TestCircuit circuit(options);
  SceneObject* object = SpawnTestCar(circuit.StartPosition(3));
  auto* car = object->GetComponent<CarController>();
  MakeOpponent(*car, GetParam().rating);
  car->driveType = GetParam().drive;
  auto* ai = object->AddComponent<AIDriver>();
  auto* laps = object->AddComponent<LapCounter>();
  bool backedOut = false;
  int steps = 0;
  const int limit = 50 * 120;
  for (; steps < limit && laps->laps < 3; ++steps) {
    w.Steps(1);
    backedOut = backedOut || ai->isBackingOut();
  }
  EXPECT_EQ(laps->laps, 3) << "after " << steps / 50 << " s";
  EXPECT_FALSE(backedOut);
  EXPECT_EQ(ai->recoveries(), 0);
  EXPECT_GT(object->transform().up().y, 0.95f);
  // Three laps at a racing pace: a lap of 443 m well under 40 s.
  EXPECT_LT(steps, 50 * 100);
  EXPECT_NEAR(ai->distanceDriven(), 3.f * circuit.lapLength(), 60.f);
}

INSTANTIATE_TEST_SUITE_P(
    DriveTypes, AIDriverLaps,
    ::testing::Values(LapCase{"FrontWheelsEntry", CarController::DriveType::FrontWheels, 6.f},
                      LapCase{"FrontWheelsFast", CarController::DriveType::FrontWheels, 18.f},
                      LapCase{"RearWheels", CarController::DriveType::RearWheels, 12.f},
                      LapCase{"AllWheels", CarController::DriveType::AllWheels, 18.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AIDriver, BrakesForTheTightCornerAndOpensUpOnTheStraight) {
  testing_support::PhysicsTestWorld w;
  TestCircuit circuit;
  SceneObject* object = SpawnTestCar(circuit.StartPosition(0));
  auto* car = object->GetComponent<CarController>();
  MakeOpponent(*car, 18.f);
  auto* ai = object->AddComponent<AIDriver>();
  // Round once, to come onto the first straight (x = 0, from z = 25) at racing speed.
  while (ai->distanceDriven() < circuit.lapLength() - 20.f) w.Steps(1);
  // The straight ends at z = 78 in the tightest corner (radius 12 m).
  float fastest = 0.f, slowestInCorner = 1000.f;
  bool brakedBeforeIt = false;
  for (int i = 0; i < 50 * 6; ++i) {
    w.Steps(1);
    Vector3 p = object->transform().position();
    if (p.z > 25.f && p.z < 78.f && p.x < 3.f) {
      fastest = std::max(fastest, car->speed());
      brakedBeforeIt = brakedBeforeIt || car->brakeInput > 0.f;
    }
    if (p.z > 80.f && p.x < 8.f) slowestInCorner = std::min(slowestInCorner, car->speed());
  }
  EXPECT_TRUE(brakedBeforeIt);
  const float planned = std::sqrt(ai->cornerShare * car->CorneringGripAt(12.f) * 12.f);
  EXPECT_LT(slowestInCorner, 1.1f * planned) << "about what its share of the grip allows on a 12 m radius";
  EXPECT_GT(fastest, slowestInCorner + 8.f);
}

TEST(AIDriver, BacksOutOfAWallAndCarriesOn) {
  testing_support::PhysicsTestWorld w;
  TestCircuit circuit;
  // On the first straight, nose to the outer (left) wall, 7 m from the centre line.
  SceneObject* object = SpawnTestCar({-4.2f, 0.05f, 50.f}, -90.f);
  auto* car = object->GetComponent<CarController>();
  MakeOpponent(*car, 10.f);
  auto* ai = object->AddComponent<AIDriver>();
  bool backedOut = false;
  for (int i = 0; i < 50 * 15; ++i) {
    w.Steps(1);
    backedOut = backedOut || ai->isBackingOut();
  }
  EXPECT_TRUE(backedOut);
  EXPECT_EQ(ai->recoveries(), 0);
  EXPECT_GT(ai->distanceDriven(), 60.f) << "on its way along the route";
}

TEST(AIDriver, LeavesACarWithInputOffStanding) {
  testing_support::PhysicsTestWorld w;
  TestCircuit circuit;
  SceneObject* object = SpawnTestCar(circuit.StartPosition(1));
  auto* car = object->GetComponent<CarController>();
  car->inputEnabled = false;
  object->AddComponent<AIDriver>();
  w.Seconds(1.f);
  Vector3 grid = object->transform().position();
  w.Seconds(3.f);
  EXPECT_LT(Vector3::Distance(grid, object->transform().position()), 0.02f);
  car->inputEnabled = true;  // the start lights go out
  w.Seconds(3.f);
  EXPECT_GT(Vector3::Distance(grid, object->transform().position()), 10.f);
}

// A field faster than its cars' settings: the power and grip are put on the car once, at the release, and
// the car pulls away harder than one on its own settings.
TEST(AIDriver, PowerAndGripRaiseItsCarsOnceAtTheRelease) {
  float driven[2] = {0.f, 0.f};
  for (int k = 0; k < 2; ++k) {
    testing_support::PhysicsTestWorld w;
    TestCircuit circuit;
    SceneObject* object = SpawnTestCar(circuit.StartPosition(0));
    auto* car = object->GetComponent<CarController>();
    MakeOpponent(*car, 10.f);
    car->inputEnabled = false;
    auto* ai = object->AddComponent<AIDriver>();
    ai->power = ai->grip = k == 0 ? 1.f : 1.3f;
    const float grip = car->tyreGrip;
    w.Seconds(1.f);
    EXPECT_FLOAT_EQ(car->engineTorque, 10000.f) << "not before the release";
    car->inputEnabled = true;
    w.Seconds(4.f);  // off the line and down the first straight
    EXPECT_FLOAT_EQ(car->engineTorque, 10000.f * ai->power);
    EXPECT_FLOAT_EQ(car->maxSpeed, 500.f * ai->power);
    EXPECT_FLOAT_EQ(car->tyreGrip, grip * ai->grip);
    driven[k] = ai->distanceDriven();
  }
  EXPECT_GT(driven[1], driven[0] * 1.05f) << driven[0];
}

TEST(AIDriver, WithoutARouteItSaysSoAndDrivesNowhere) {
  testing_support::PhysicsTestWorld w;
  testing_support::BuildStrip(100.f);
  SceneObject* object = SpawnTestCar({0.f, 0.05f, 0.f});
  object->AddComponent<AIDriver>();
  w.Seconds(2.f);
  ASSERT_EQ(w.log.errors.size(), 1u);
  EXPECT_EQ(w.log.errors[0], "AIDriver on Car(Clone) finds no \"AIRoute\" of 3 or more points");
  EXPECT_LT(object->transform().position().Magnitude(), 0.1f);
}

// Four opponents from the grid for 25 s; every car's place and heading at the end, and the
// shortest distance any of them drove.
std::vector<Vector3> RaceFourCars(float& leastDriven) {
  testing_support::PhysicsTestWorld w(7);
  TestCircuit circuit;
  std::vector<SceneObject*> cars;
  std::vector<AIDriver*> drivers;
  for (int i = 0; i < 4; ++i) {
    SceneObject* object = SpawnTestCar(circuit.StartPosition(i));
    MakeOpponent(*object->GetComponent<CarController>(), 8.f + 3.f * static_cast<float>(i));
    drivers.push_back(object->AddComponent<AIDriver>());
    cars.push_back(object);
  }
  w.Seconds(25.f);
  leastDriven = 1e9f;
  for (AIDriver* d : drivers) leastDriven = std::min(leastDriven, d->distanceDriven());
  std::vector<Vector3> out;
  for (SceneObject* c : cars) {
    out.push_back(c->transform().position());
    out.push_back(c->transform().forward());
  }
  return out;
}

TEST(AIDriver, TheSameStartGivesTheSameRace) {
  float leastDriven = 0.f;
  std::vector<Vector3> first = RaceFourCars(leastDriven);
  EXPECT_GT(leastDriven, 250.f) << "they did race, round the cars around them";
  std::vector<Vector3> second = RaceFourCars(leastDriven);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
