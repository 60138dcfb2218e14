// Handling a tilting hand can hold: whatever tilt is held at whatever speed the car turns but
// does not spin, not even braking into a bend; letting go straightens it; and a knock against a
// barrier leaves it on its wheels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/engine/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TiltSteering.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"

using engine::SceneObject;
using engine::Vector3;
using vehicle::CarController;

namespace {

// The catalog's slowest, least agile car and its fastest, most agile one, as the race sets a
// player's car up from the ratings, on the tyres and body weight of their models.
struct Ratings {
  const char* name;
  float topSpeed, handling, brakes;
  float mass, grip;
  CarController::DriveType drive;
};
constexpr Ratings kEntryCar{"Entry", 6.f, 5.f, 5.f, 1250.f, 1.5f, CarController::DriveType::FrontWheels};
constexpr Ratings kHypercar{"Hyper", 18.f, 14.f, 18.f, 1350.f, 2.4f, CarController::DriveType::AllWheels};

void Rate(CarController& car, const Ratings& r) {
  car.rigidBody()->SetMass(r.mass);
  car.tyreGrip = r.grip;
  car.driveType = r.drive;
  car.RebuildWheels();
  car.baseSteeringAngle = r.handling / 10.f * 70.f;
  car.brakeTorque = r.brakes / 10.f * 8000.f;
  car.maxSpeed = r.topSpeed / 10.f * 500.f;
  car.engineTorque = r.topSpeed / 10.f * 10000.f;
  car.RebuildTorqueCurve();
}

// A car on a flat pad two kilometres across, settled, then brought up to a speed straight ahead.
struct PadCar {
  explicit PadCar(const Ratings& r) {
    SceneObject* pad = SceneObject::Create("Pad");
    pad->transform().SetPosition({0.f, -0.5f, 0.f});
    pad->AddComponent<engine::BoxCollider>()->SetSize({2000.f, 1.f, 2000.f});
    object = testing_support::SpawnTestCar({0.f, 0.05f, -900.f});
    car = object->GetComponent<CarController>();
    Rate(*car, r);
    w.Seconds(1.f);
  }
  void SpeedUpTo(float metresPerSecond) {
    car->gasInput = 1.f;
    for (int i = 0; i < 3000 && car->speed() < metresPerSecond; ++i) w.Steps(1);
  }
  // Degrees between where the car points and where it goes (0 when it goes nowhere).
  float Drift() const {
    Vector3 v = car->rigidBody()->velocity();
    v.y = 0.f;
    if (v.Magnitude() < 1.f) return 0.f;
    Vector3 f = object->transform().forward();
    f.y = 0.f;
    float c = Vector3::Dot(f.Normalized(), v.Normalized());
    return std::acos(std::clamp(c, -1.f, 1.f)) * engine::kRad2Deg;
  }
  float Yaw() const { return Vector3::Dot(car->rigidBody()->angularVelocity(), Vector3::Up()); }

  testing_support::PhysicsTestWorld w;
  SceneObject* object = nullptr;
  CarController* car = nullptr;
};

struct HoldCase {
  Ratings ratings;
  float speed;  // m/s when the tilt begins
};

class HeldTilt : public ::testing::TestWithParam<HoldCase> {};

// Gas down and a tilt held for five seconds, from gentle to past full lock: the car turns, and
// never so far that it points more than 90 degrees away from where it is going.
TEST_P(HeldTilt, TurnsWithoutSpinning) {
  const vehicle::TiltResponse response;
  for (float tilt : {0.06f, 0.15f, 0.3f, 0.57f, 1.f}) {
    PadCar s(GetParam().ratings);
    s.SpeedUpTo(GetParam().speed);
    s.car->steeringInput = vehicle::TiltToSteering(tilt, response);
    float worst = 0.f, turned = 0.f;
    for (int i = 0; i < 250; ++i) {
      s.w.Steps(1);
      worst = std::max(worst, s.Drift());
      turned += s.Yaw() * engine::Clock::kStepSeconds;
    }
    EXPECT_LT(worst, 90.f) << "tilt " << tilt << " g";
    EXPECT_GT(s.object->transform().up().y, 0.9f) << "tilt " << tilt << " g: on its wheels";
    EXPECT_GT(turned, 0.5f) << "tilt " << tilt << " g: it turned right";
  }
}

INSTANTIATE_TEST_SUITE_P(CarsAndSpeeds, HeldTilt,
                         ::testing::Values(HoldCase{kEntryCar, 5.f}, HoldCase{kEntryCar, 20.f},
                                           HoldCase{kEntryCar, 38.f}, HoldCase{kHypercar, 5.f},
                                           HoldCase{kHypercar, 25.f}, HoldCase{kHypercar, 45.f},
                                           HoldCase{kHypercar, 65.f}),
                         [](const auto& info) {
                           return std::string(info.param.ratings.name) + "At" +
                                  std::to_string(static_cast<int>(info.param.speed));
                         });

// Full lock at speed, then the phone levelled: within a second the car goes straight again.
TEST(Handling, LettingGoOfTheTiltStraightensTheCarWithinASecond) {
  for (const Ratings& r : {kEntryCar, kHypercar}) {
    PadCar s(r);
    s.SpeedUpTo(30.f);
    s.car->steeringInput = 1.f;
    s.w.Seconds(2.f);
    ASSERT_GT(s.Yaw(), 10.f) << r.name << ": turning hard";
    s.car->steeringInput = 0.f;
    s.w.Seconds(1.f);
    EXPECT_LT(std::fabs(s.Yaw()), 3.f) << r.name << ": no longer turning";
    EXPECT_LT(s.Drift(), 5.f) << r.name << ": going where it points";
  }
}

// At the limit the steering asks for no more than the tyres hold: full lock at speed turns on
// about the circle the grip allows, running a little wide of it rather than tighter.
TEST(Handling, FullLockAtSpeedFollowsTheGrip) {
  PadCar s(kEntryCar);
  s.SpeedUpTo(30.f);
  s.car->gasInput = 0.3f;
  s.car->steeringInput = 1.f;
  s.w.Seconds(2.f);
  float v = s.car->speed();
  float sideways = std::fabs(s.Yaw()) * engine::kDeg2Rad * v;  // v²/r
  float grip = s.car->CorneringGripAt(v);
  EXPECT_GT(sideways, 0.6f * grip) << "uses the grip it has";
  EXPECT_LT(sideways, 1.1f * grip) << "and no more";
  EXPECT_LT(s.car->MaxSteeringAngleAt(30.f), s.car->MaxSteeringAngleAt(10.f));
}

// A car sliding sideways into a barrier as it runs wide, nose first at a steep angle: the knock
// rolls it less than onto its side, and it settles back on its wheels.
TEST(Handling, ACarThatSlidesIntoABarrierSettlesOnItsWheels) {
  struct Hit {
    float height, angle;
  };
  for (const Hit& hit : {Hit{0.6f, 50.f}, Hit{1.f, 50.f}, Hit{1.f, 30.f}}) {
    testing_support::PhysicsTestWorld w;
    SceneObject* pad = SceneObject::Create("Pad");
    pad->transform().SetPosition({0.f, -0.5f, 0.f});
    pad->AddComponent<engine::BoxCollider>()->SetSize({400.f, 1.f, 400.f});
    SceneObject* wall = SceneObject::Create("Wall");
    wall->transform().SetPosition({8.f, hit.height * 0.5f, 0.f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1.f, hit.height, 400.f});
    SceneObject* object = testing_support::SpawnTestCar({0.f, 0.05f, -60.f}, hit.angle);
    auto* car = object->GetComponent<CarController>();
    Rate(*car, kEntryCar);
    w.Seconds(0.5f);
    car->rigidBody()->SetVelocity(object->transform().forward() * 35.f + Vector3(12.f, 0.f, 0.f));
    car->gasInput = 1.f;
    float lowest = 1.f;
    for (int i = 0; i < 150; ++i) {
      w.Steps(1);
      lowest = std::min(lowest, object->transform().up().y);
    }
    EXPECT_GT(lowest, 0.7f) << hit.height << " m barrier at " << hit.angle << " degrees: rolled less than 45";
    EXPECT_GT(object->transform().up().y, 0.95f)
        << hit.height << " m barrier at " << hit.angle << " degrees: back on its wheels";
  }
}

}  // namespace

namespace {

// Braking hard into a bend with the phone tilted, as a player does at the end of a straight:
// the car slows and turns without swapping ends.
TEST(Handling, BrakingIntoABendWithTheTiltHeldDoesNotSpin) {
  const vehicle::TiltResponse response;
  for (const Ratings& r : {kEntryCar, kHypercar})
    for (float tilt : {0.2f, 0.35f, 0.5f}) {
      PadCar s(r);
      s.SpeedUpTo(r.topSpeed > 10.f ? 55.f : 38.f);
      s.car->gasInput = 0.f;
      s.car->brakeInput = 1.f;
      s.car->steeringInput = vehicle::TiltToSteering(tilt, response);
      float worst = 0.f;
      for (int i = 0; i < 150 && s.car->speed() > 3.f; ++i) {
        s.w.Steps(1);
        worst = std::max(worst, s.Drift());
      }
      EXPECT_LT(worst, 45.f) << r.name << ", tilt " << tilt << " g";
    }
}

}  // namespace

namespace {

// The player's car at 125 km/h with the default tilt response: the turn grows with the tilt
// over the whole range from the dead zone to full lock, with no step and no plateau before
// full lock (it used to go from a fifth of the turn at 12 degrees to all of it at 24).
TEST(Handling, TheTurnRisesSmoothlyWithTheTiltUpToFullLock) {
  const vehicle::TiltResponse response;
  const float degrees[] = {2.f, 5.f, 8.f, 11.f, 14.f, 17.f, 20.f, 23.f, 26.f, 29.f, 32.f, 35.f, 40.f};
  float rates[std::size(degrees)] = {};
  for (std::size_t k = 0; k < std::size(degrees); ++k) {
    PadCar s(kEntryCar);
    s.car->steeringOverGrip = 1.05f;  // as the race tunes the player's car (data/CarTuning)
    s.car->RebuildTorqueCurve();
    s.SpeedUpTo(34.7f);
    s.car->steeringInput = vehicle::TiltToSteering(std::sin(degrees[k] * engine::kDeg2Rad), response);
    float turn = 0.f;
    for (int i = 0; i < 150; ++i) {
      s.car->gasInput = s.car->speed() < 34.7f ? 1.f : 0.f;
      s.w.Steps(1);
      if (i >= 100) turn += s.Yaw() / 50.f;
    }
    rates[k] = turn;
  }
  const float full = rates[std::size(degrees) - 1];
  std::printf("  turn at 125 km/h, degrees per second:");
  for (std::size_t k = 0; k < std::size(degrees); ++k) std::printf(" %.0f:%.1f", degrees[k], rates[k]);
  std::printf("\n");
  EXPECT_LT(std::fabs(rates[0]), 0.2f) << "the dead zone steers nothing";
  for (std::size_t k = 1; k + 1 < std::size(degrees); ++k)
    EXPECT_GT(rates[k] - rates[k - 1], 0.03f * full) << "more turn at " << degrees[k] << " degrees";
  EXPECT_GT(rates[3], 0.1f * full) << "11 degrees already turns";
  EXPECT_LT(rates[7], 0.8f * full) << "23 degrees leaves room for more";
  EXPECT_GT(rates[11], 0.95f * full) << "full lock at 35 degrees";
}

}  // namespace
