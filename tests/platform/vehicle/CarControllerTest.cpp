// The car: speed, brakes, steering, drive types, input switching, resets and triggers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"
#include "support/TestCircuit.h"

using engine::SceneObject;
using engine::Vector3;
using testing_support::ApplyRating;
using testing_support::BuildStrip;
using testing_support::SpawnTestCar;
using vehicle::CarController;

namespace {

// A car on a long straight strip, settled on its wheels.
struct StripCar {
  // The world member is built before this body runs, so the strip and the car are created in a
  // world that already exists. The closing second lets the suspension settle, and tests measure
  // from a car at rest near the origin, facing +Z.
  explicit StripCar(float stripLength = 600.f) {
    BuildStrip(stripLength);
    object = SpawnTestCar({0.f, 0.05f, 0.f});
    car = object->GetComponent<CarController>();
    w.Seconds(1.f);
  }
  // Full gas until the car reaches `kmh` (or a minute passes).
  void SpeedUpTo(float kmh) {
    car->gasInput = 1.f;
    // At 50 steps a second, 3000 steps are the minute. The gas is released on return, so a test
    // that wants to keep its speed must set gasInput again; steering and brake are left as they
    // were.
    for (int i = 0; i < 3000 && car->speedKmh() < kmh; ++i) w.Steps(1);
    car->gasInput = 0.f;
  }
  Vector3 position() const { return object->transform().position(); }

  // Each StripCar brings its own world, so a loop or lambda that makes a new one starts from a
  // fresh strip with nothing carried over.
  testing_support::PhysicsTestWorld w;
  SceneObject* object = nullptr;
  CarController* car = nullptr;
};

TEST(CarController, TopSpeedRisesWithTheRatingAndStaysUnderTheSetting) {
  std::vector<float> tops;
  for (float rating : {6.f, 12.f, 18.f}) {
    StripCar s(5000.f);
    ApplyRating(*s.car, rating);
    s.car->gasInput = 1.f;
    float top = 0.f;
    for (int i = 0; i < 50 * 60; ++i) {
      s.w.Steps(1);
      top = std::max(top, s.car->speedKmh());
    }
    // Both sides are in km/h. The setting is a limit the engine does not reach by itself: rating 6
    // sets 300 but tops out near 145.
    EXPECT_LT(top, s.car->maxSpeed) << "rating " << rating;
    EXPECT_NEAR(s.position().x, 0.f, 0.5f) << "a straight run stays straight";
    EXPECT_GT(s.object->transform().up().y, 0.99f);
    tops.push_back(top);
  }
  // An entry hatchback, a sports car, a hypercar.
  EXPECT_GT(tops[0], 110.f);
  // Gaps between neighbouring ratings are checked, not exact speeds, so tuning may shift the
  // figures as long as the classes stay 30 km/h apart.
  EXPECT_GT(tops[1], tops[0] + 30.f);
  EXPECT_GT(tops[2], tops[1] + 30.f);
}

TEST(CarController, NitroPushesPastTheTopSpeedButNotPastTheMaximum) {
  StripCar s(6000.f);
  ApplyRating(*s.car, 6.f);  // maximum speed 300, top speed about 145
  s.car->gasInput = 1.f;
  float top = 0.f;
  for (int i = 0; i < 50 * 40; ++i) {
    // The impulse is given again before each step, along the car's own forward axis. At 50 steps a
    // second, 180 per step adds up to a steady push of 9000.
    s.car->rigidBody()->AddRelativeForce({0.f, 0.f, 180.f},
                                         engine::ForceMode::Impulse);  // the strongest boost
    s.w.Steps(1);
    top = std::max(top, s.car->speedKmh());
  }
  // The lower bound lies far above what the engine reaches alone, so the boost must be doing the
  // work; the upper one allows 5 km/h over the maximum of 300.
  EXPECT_GT(top, 250.f);
  EXPECT_LT(top, 305.f);
}

TEST(CarController, BrakingDistanceShrinksWithBrakeTorqueWithoutLockingOrTipping) {
  std::vector<float> distances;
  for (float torque : {4000.f, 8000.f, 14400.f}) {
    StripCar s(1000.f);
    ApplyRating(*s.car, 18.f);
    // Set after the rating, so that nothing the rating applies can replace the torque under test.
    s.car->brakeTorque = torque;
    s.SpeedUpTo(100.f);
    // The speed is read back instead of assumed, because SpeedUpTo stops at the first step past
    // its target. It is in m/s, as the distance formula below needs.
    float start = s.position().z, from = s.car->speed();
    s.car->brakeInput = 1.f;
    // These two keep the worst value seen during the stop, so a wheel that lifts for a single step
    // still fails the test.
    int grounded = 4;
    float lowestUp = 1.f;
    // The loop ends just above zero because a brake held at a standstill puts the car into
    // reverse, which would spoil the measured distance.
    for (int i = 0; i < 3000 && s.car->speed() > 0.1f; ++i) {
      s.w.Steps(1);
      grounded = std::min(grounded, s.car->groundedWheels());
      lowestUp = std::min(lowestUp, s.object->transform().up().y);
    }
    float distance = s.position().z - start;
    // The brakes give their rated deceleration all the way down: the distance is v² / 2a.
    float expected = from * from / (2.f * s.car->brakeDeceleration());
    EXPECT_NEAR(distance, expected, 0.12f * expected) << "brake torque " << torque;
    EXPECT_EQ(grounded, 4) << "no wheel leaves the road";
    EXPECT_GT(lowestUp, 0.99f) << "the car does not tip";
    EXPECT_NEAR(s.position().x, 0.f, 0.2f) << "nor slew sideways";
    distances.push_back(distance);
  }
  EXPECT_GT(distances[0], distances[1]);
  EXPECT_GT(distances[1], distances[2]);
  // 100 km/h is about 27.8 m/s, so stopping within 35 m takes a mean deceleration of about 11
  // m/s².
  EXPECT_LT(distances[2], 35.f);
}

struct SteerCase {
  float steer;
  float side;  // which way the car must end up: -1 left, 1 right
};

class CarSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(CarSteering, TurnsTheWayItIsSteered) {
  StripCar s;
  ApplyRating(*s.car, 10.f);
  s.SpeedUpTo(50.f);
  s.car->gasInput = 0.5f;
  s.car->steeringInput = GetParam().steer;
  s.w.Seconds(1.5f);
  Vector3 forward = s.object->transform().forward();
  // Multiplying by the side lets one check serve both directions: turning left, a forward.x of
  // -0.3 times -1 gives 0.3. The bound of 0.2 is a heading about 12 degrees off the strip.
  EXPECT_GT(forward.x * GetParam().side, 0.2f) << "heading turned";
  EXPECT_GT(s.position().x * GetParam().side, 1.f) << "path curved";
  EXPECT_GT(s.car->steeringAngle() * GetParam().side, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Directions, CarSteering,
                         ::testing::Values(SteerCase{-1.f, -1.f}, SteerCase{1.f, 1.f}), [](const auto& info) {
                           return std::string(info.param.side < 0.f ? "Left" : "Right");
                         });

TEST(CarController, SpeedSensitiveSteeringNarrowsWithSpeed) {
  StripCar s;
  s.car->baseSteeringAngle = 63.f;
  float standing = s.car->MaxSteeringAngleAt(0.f);
  // The base setting is not the wheel angle itself: 63 gives about 32 degrees at a standstill.
  EXPECT_NEAR(standing, 32.f, 1.f);
  EXPECT_LT(s.car->MaxSteeringAngleAt(30.f), standing * 0.25f);
  s.car->speedSensitiveSteering = false;
  EXPECT_FLOAT_EQ(s.car->MaxSteeringAngleAt(30.f), standing);
}

TEST(CarController, WithInputOffItIgnoresTheInputsAndRollsToAStop) {
  StripCar s(1500.f);
  ApplyRating(*s.car, 12.f);
  s.car->inputEnabled = false;
  s.car->gasInput = 1.f;
  s.car->steeringInput = 1.f;
  Vector3 before = s.position();
  s.w.Seconds(3.f);
  EXPECT_LT(Vector3::Distance(s.position(), before), 0.02f) << "stands still on the grid";

  s.car->inputEnabled = true;
  s.car->steeringInput = 0.f;
  s.SpeedUpTo(120.f);
  // Gas and steering are applied before the input is switched off, so the car has live inputs to
  // ignore while it rolls.
  s.car->gasInput = 1.f;
  s.car->steeringInput = 1.f;
  s.car->inputEnabled = false;  // as when the car finishes
  s.w.Seconds(1.f);
  EXPECT_LT(s.car->speedKmh(), 120.f);
  EXPECT_GT(s.car->speedKmh(), 90.f) << "rolls, not brakes";
  EXPECT_NEAR(s.position().x, 0.f, 0.3f) << "the steering input is ignored too";
  s.w.Seconds(40.f);
  EXPECT_LT(std::fabs(s.car->speed()), 0.1f);
}

// Inputs past their range are clamped, and one that is not a number counts as none: a steering
// input of 3 turns no further than 1, and a NaN from a driver's arithmetic neither steers nor
// poisons the car's motion.
TEST(CarController, InputsOutOfRangeAreClampedAndNaNCountsAsNone) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Result {
    float angle, speed, x;
  };
  // Every call repeats the same run-up in a new world, so the results differ just by the inputs
  // given and the angles can be compared almost exactly.
  auto drive = [](float steer, float gas) {
    StripCar s(1500.f);
    ApplyRating(*s.car, 10.f);
    s.SpeedUpTo(60.f);
    s.car->steeringInput = steer;
    s.car->gasInput = gas;
    s.w.Seconds(0.5f);
    return Result{s.car->steeringAngle(), s.car->speed(), s.position().x};
  };
  Result full = drive(1.f, 1.f), over = drive(3.f, 1.f), broken = drive(nan, nan);
  EXPECT_FLOAT_EQ(over.angle, full.angle) << "3 turns no further than 1";
  EXPECT_FLOAT_EQ(broken.angle, 0.f);
  // isfinite rejects infinity as well as NaN, so a motion that blows up fails here too.
  EXPECT_TRUE(std::isfinite(broken.speed) && std::isfinite(broken.x)) << "the motion stays a number";
}

class CarDriveType : public ::testing::TestWithParam<CarController::DriveType> {};

// The result becomes part of the test's name. With no default case, a compiler can warn when a new
// drive type is not handled; the empty return covers a value outside the enum.
std::string DriveTypeName(CarController::DriveType type) {
  switch (type) {
    case CarController::DriveType::FrontWheels:
      return "FrontWheels";
    case CarController::DriveType::RearWheels:
      return "RearWheels";
    case CarController::DriveType::AllWheels:
      return "AllWheels";
  }
  return "";
}

TEST_P(CarDriveType, PullsTheCarThroughItsDrivenWheels) {
  StripCar s;
  ApplyRating(*s.car, 10.f);
  s.car->driveType = GetParam();
  s.car->gasInput = 1.f;
  s.w.Seconds(8.f);
  EXPECT_GT(s.car->speedKmh(), 90.f);
  EXPECT_NEAR(s.position().x, 0.f, 0.3f);
  // Each axle is driven unless the type names the other one, so AllWheels makes both true. Wheels
  // 0 and 1 are the front pair, 2 and 3 the rear.
  const bool frontDriven = GetParam() != CarController::DriveType::RearWheels;
  const bool rearDriven = GetParam() != CarController::DriveType::FrontWheels;
  engine::RigidBody* body = s.car->rigidBody();
  for (int i = 0; i < 4; ++i) {
    bool driven = i < 2 ? frontDriven : rearDriven;
    // The comparison works both ways: a driven wheel must have engine force while the gas is held,
    // and an undriven one must have none.
    EXPECT_EQ(body->wheelControl(i).engineForce > 0.f, driven) << "wheel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, CarDriveType,
                         ::testing::Values(CarController::DriveType::FrontWheels,
                                           CarController::DriveType::RearWheels,
                                           CarController::DriveType::AllWheels),
                         [](const auto& info) { return DriveTypeName(info.param); });

TEST(CarController, BrakeAtAStandstillReversesSlowly) {
  StripCar s;
  s.car->brakeInput = 1.f;
  s.w.Seconds(4.f);
  EXPECT_TRUE(s.car->isReversing());
  // Speed is signed, negative when rolling backwards, so these two lines keep the reversing speed
  // between 3 and 7 m/s.
  EXPECT_LT(s.car->speed(), -3.f);
  EXPECT_GT(s.car->speed(), -7.f);
  EXPECT_LT(s.position().z, -5.f);
  // Gas while rolling backwards brakes first, then drives forward.
  s.car->brakeInput = 0.f;
  s.car->gasInput = 1.f;
  s.w.Seconds(3.f);
  EXPECT_GT(s.car->speed(), 3.f);
}

TEST(CarController, MovingTheCarByItsTransformPutsItThereAtRest) {
  StripCar s;
  ApplyRating(*s.car, 12.f);
  s.SpeedUpTo(100.f);
  // The reset: lifted 3 units, turned round.
  Vector3 target{5.f, 3.f, 50.f};
  s.object->transform().SetPositionAndRotation(target, engine::Quaternion::Euler(0, 180, 0));
  s.w.Steps(1);
  // The 27.8 m/s from before the move must be gone after one step; gravity adds only about 0.2 m/s
  // in that time. Had the old speed survived, the car would also have slid about half a metre, far
  // outside the position checks below.
  EXPECT_LT(s.car->rigidBody()->velocity().Magnitude(), 0.5f);
  EXPECT_NEAR(s.position().x, 5.f, 0.01f);
  EXPECT_NEAR(s.position().z, 50.f, 0.01f);
  s.w.Seconds(3.f);
  EXPECT_NEAR(s.position().y, 0.f, 0.05f) << "dropped onto its wheels";
  EXPECT_NEAR(s.position().z, 50.f, 0.05f);
  // A half turn about the vertical points forward at -Z, so this shows the new heading outlasted
  // the drop.
  EXPECT_LT(s.object->transform().forward().z, -0.99f);
}

TEST(CarController, WheelObjectsSitOnTheRoadAndTurnWithTheWheels) {
  StripCar s;
  SceneObject* wheel = s.car->wheels[CarController::FrontLeft].get();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->name(), "WheelFL");
  const Vector3 built = wheel->transform().localPosition();
  s.car->gasInput = 0.3f;
  s.w.Seconds(0.5f);
  EXPECT_EQ(wheel->transform().localPosition(), built) << "nothing draws: the wheels stay as built";
  s.car->gasInput = 0.f;
  // From here on the wheel objects are posed from the simulation, and one step is enough to update
  // them.
  s.w.DrawFrames();
  s.w.Steps(1);
  // The car has rolled forward by now, so the wheel's place is compared in the car's own space:
  // left is negative x, front is positive z.
  Vector3 local = s.object->transform().InverseTransformPoint(wheel->transform().position());
  EXPECT_NEAR(local.x, -0.8f, 0.01f);
  EXPECT_NEAR(local.y, 0.34f, 0.03f) << "the suspension's sag is built in";
  EXPECT_NEAR(local.z, 1.3f, 0.01f);
  EXPECT_NEAR(wheel->transform().position().y, 0.34f, 0.03f);
  engine::Quaternion resting = wheel->transform().rotation();
  s.car->steeringInput = 1.f;
  s.car->gasInput = 0.3f;
  s.w.Seconds(0.5f);
  // The angle between the two rotations takes in both the steering and the rolling of the wheel.
  EXPECT_GT(engine::Quaternion::Angle(resting, wheel->transform().rotation()), 10.f);
}

TEST(CarController, ABuildWithoutWheelsIsReported) {
  testing_support::PhysicsTestWorld w;
  // The body is present and one wheel is built, so the wheels are all that can be reported; the
  // error must name the three absent ones in a single message.
  engine::Prefab prefab{"Broken", [](SceneObject& root) {
                          root.AddComponent<engine::RigidBody>();
                          SceneObject::Create("WheelFL", &root);
                          root.AddComponent<CarController>();
                        }};
  SceneObject::Clone(prefab);
  ASSERT_EQ(w.log.errors.size(), 1u);
  EXPECT_EQ(w.log.errors[0], "CarController on Broken(Clone) has no wheel objects WheelFR, WheelRL, WheelRR");
  w.Seconds(1.f);  // and it does nothing, harmlessly
}

// Counts trigger entries on the car, as the game's waypoint tracker does.
class GateCounter : public engine::Component {
 public:
  // Names are kept in order of entry with repeats, so the size counts entries and not distinct
  // gates.
  std::vector<std::string> gates;

 protected:
  void OnTriggerEntered(const engine::Collider& other) override {
    if (other.sceneObject().CompareTag("waypoint")) gates.push_back(other.sceneObject().name());
  }
};

TEST(CarController, DrivingThroughATriggerIsOneEntryEachTime) {
  StripCar s;
  SceneObject* gate = SceneObject::Create("Waypoint 1");
  gate->SetTag("waypoint");
  gate->transform().SetPosition({0.f, 1.5f, 30.f});
  auto* box = gate->AddComponent<engine::BoxCollider>();
  // Centred 1.5 up and 3 high, the box reaches from the road to y = 3, and it covers z from 29.5
  // to 30.5.
  box->SetSize({14.f, 3.f, 1.f});
  box->SetIsTrigger(true);
  auto* counter = s.object->AddComponent<GateCounter>();
  ApplyRating(*s.car, 8.f);
  s.car->gasInput = 1.f;
  for (int i = 0; i < 1000 && s.position().z < 60.f; ++i) s.w.Steps(1);
  EXPECT_EQ(counter->gates, std::vector<std::string>{"Waypoint 1"});
  s.car->gasInput = 0.f;
  s.car->brakeInput = 1.f;  // stop, then back through it
  for (int i = 0; i < 3000 && s.position().z > 0.f; ++i) s.w.Steps(1);
  // The list is not cleared between the passes: one entry going forward and one in reverse make
  // two.
  EXPECT_EQ(counter->gates.size(), 2u);
}

}  // namespace

namespace {

TEST(CarController, ATippedCarIsEasedBackOntoItsWheels) {
  StripCar s;
  s.object->transform().SetPositionAndRotation({0.f, 1.2f, 0.f},
                                               engine::Quaternion::AngleAxis(160.f, Vector3::Forward()));
  s.w.Steps(1);
  // Checks the starting pose, since a car already upright would pass the rest without being
  // righted. At 160 degrees of roll, up.y is about -0.94.
  ASSERT_LT(s.object->transform().up().y, 0.f) << "nearly on its roof, where it would stay by itself";
  s.w.Seconds(3.f);
  EXPECT_GT(s.object->transform().up().y, 0.95f);
  EXPECT_EQ(s.car->groundedWheels(), 4);
}

TEST(CarController, AKnockLiftsACarOnlySoFast) {
  StripCar s;
  s.car->rigidBody()->SetVelocity({0.f, 15.f, 0.f});
  s.w.Steps(2);
  EXPECT_LE(s.car->rigidBody()->velocity().y, 4.01f);
  // Leaving the ground at 4 m/s, a car rises about 0.8 m and is down again in under a second, so
  // two seconds leave time to settle.
  s.w.Seconds(2.f);
  EXPECT_EQ(s.car->groundedWheels(), 4);
}

TEST(CarController, AFasterSettingCarriesMoreDownforceAndGrip) {
  StripCar s;
  ApplyRating(*s.car, 6.f);
  float slowCar = s.car->CorneringGripAt(40.f);
  EXPECT_GT(slowCar, s.car->CorneringGripAt(0.f));
  ApplyRating(*s.car, 18.f);
  EXPECT_GT(s.car->CorneringGripAt(40.f), slowCar * 1.1f);
  // At a standstill there is no downforce, so the grip is the tyre's share of gravity alone, as a
  // sideways acceleration: a tyreGrip of 1 would give 9.81 m/s².
  EXPECT_FLOAT_EQ(s.car->CorneringGripAt(0.f), s.car->tyreGrip * 9.81f);
}

}  // namespace
