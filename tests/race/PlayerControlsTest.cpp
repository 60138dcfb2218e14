// The player's controls in a race: which device steers, how each one steers (the tilt through
// the tilt response, the keys, a stick and the buttons linearly), and the pedals.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/Input.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TiltSteering.h"
#include "race/PlayerControls.h"
#include "support/HeadlessWorld.h"
#include "support/TestCar.h"

namespace game {
namespace {

using engine::InputState;
using engine::Vector2;
using engine::Vector3;

constexpr int kW = 1920, kH = 1080;
constexpr float kFrame = 1.f / 60.f;

float Steer(PlayerControls& c, const InputState& in, float seconds = kFrame) {
  return c.Steering(in, seconds, kW, kH);
}

// A phone held level that then rolls: the sensor's reading, in the screen's axes, calibrated.
InputState Phone(float rollDegrees) {
  InputState in;
  in.hasTiltSensor = true;
  float r = rollDegrees * engine::kDeg2Rad;
  in.screenTilt = {std::sin(r), 0.f, -std::cos(r)};
  in.acceleration = {std::sin(r), 0.f, -std::cos(r)};
  return in;
}

TEST(PlayerControls, TheLastSteeringDeviceUsedWins) {
  PlayerControls c;
  InputState in = Phone(0.f);
  Steer(c, in);
  EXPECT_EQ(c.device(), SteeringDevice::Tilt);
  in.steerLeftHeld = true;
  EXPECT_FLOAT_EQ(Steer(c, in, 1.f), -1.f);
  in.steerLeftHeld = false;
  Steer(c, in, 1.f);  // the keys keep the wheel while the phone stays level
  EXPECT_EQ(c.device(), SteeringDevice::Keys);
  in.stickX = 0.6f;
  EXPECT_FLOAT_EQ(Steer(c, in), 0.6f);
  EXPECT_EQ(c.device(), SteeringDevice::Stick);
  in = Phone(-35.f);
  EXPECT_FLOAT_EQ(Steer(c, in), -1.f) << "35 degrees is full lock";
  EXPECT_EQ(c.device(), SteeringDevice::Tilt);
  InputState desktop;  // no sensor: the keys steer
  EXPECT_FLOAT_EQ(Steer(c, desktop), 0.f);
  EXPECT_EQ(c.device(), SteeringDevice::Keys);
}

TEST(PlayerControls, TheArrowKeysEaseTowardsFullSteeringAndBack) {
  PlayerControls c;
  InputState in;
  in.steerRightHeld = true;
  for (int i = 0; i < 5; ++i) Steer(c, in);
  EXPECT_NEAR(Steer(c, in), 0.4f, 1e-4f) << "4 per second for 0.1 s: part way";
  EXPECT_FLOAT_EQ(Steer(c, in, 1.f), 1.f) << "and no further";
  in.steerRightHeld = false;
  EXPECT_NEAR(Steer(c, in, 0.125f), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Steer(c, in, 1.f), 0.f) << "back to straight, not past it";
  in.steerLeftHeld = in.steerRightHeld = true;
  EXPECT_FLOAT_EQ(Steer(c, in, 1.f), 0.f) << "both held cancel";
}

// The tilt's sensitivity, dead zone and curve shape the tilt alone: a stick half over steers
// half, whatever the player set for the tilt.
TEST(PlayerControls, AStickAndTheKeysAreNotShapedByTheTiltSettings) {
  for (float fullLock : {15.f, 35.f, 60.f})
    for (float deadZone : {0.f, 10.f}) {
      PlayerControls c;
      c.tilt.fullLockDegrees = fullLock;
      c.tilt.deadZoneDegrees = deadZone;
      InputState in;
      for (float stick : {0.2f, 0.5f, -0.8f}) {
        in.stickX = stick;
        EXPECT_FLOAT_EQ(Steer(c, in), stick) << fullLock << " / " << deadZone;
      }
      in.stickX = 0.f;
      in.steerRightHeld = true;
      EXPECT_NEAR(Steer(c, in, 0.05f), 0.2f, 1e-5f) << "the keys ease at their own rate";
    }
  PlayerControls tilt;
  tilt.tilt.fullLockDegrees = 60.f;
  EXPECT_FLOAT_EQ(Steer(tilt, Phone(20.f)),
                  vehicle::TiltToSteering(std::sin(20.f * engine::kDeg2Rad), tilt.tilt))
      << "the tilt goes through its response";
}

TEST(PlayerControls, SteeringButtonsTakeTouchesAboveThePedals) {
  PlayerControls c;
  c.steeringButtons = true;
  InputState in = Phone(30.f);             // tilted far right: ignored while the buttons steer
  in.touches = {{100, 500}, {1700, 100}};  // left steering button and the gas pedal
  EXPECT_FLOAT_EQ(Steer(c, in), -1.f);
  EXPECT_EQ(c.device(), SteeringDevice::Buttons);
  in.touches = {{1800, 700}};
  EXPECT_FLOAT_EQ(Steer(c, in), 1.f);
  // The middle third, the pedals' band, the top third and a UI button do not steer.
  in.touchOnButton = [](Vector2 p) { return p.x < 200 && p.y > 600; };
  for (Vector2 p : {Vector2(960, 500), Vector2(100, 200), Vector2(100, 800), Vector2(100, 650)}) {
    in.touches = {p};
    EXPECT_FLOAT_EQ(Steer(c, in), 0.f) << p.x << "," << p.y;
  }
}

// A finger on a pedal presses it, even a second finger beside one on a steering button; the
// pedal keys press with no finger down; a finger elsewhere keeps the pedals, none lifts them.
TEST(PlayerControls, FingersAndKeysPressThePedals) {
  testing_support::HeadlessWorld w;
  auto* car = testing_support::SpawnTestCar({0, 0, 0})->GetComponent<vehicle::CarController>();
  PlayerControls c;
  const PlayerControls::Lines lines = PlayerControls::LinesOn(c.layout, kW, kH);
  EXPECT_EQ(lines.splitX, 960);
  EXPECT_EQ(lines.top, 360);
  struct Case {
    const char* what;
    InputState in;
    float gas, brake;
  };
  InputState gasKey, brakeKey, twoThumbs, above, none;
  gasKey.gasHeld = true;
  brakeKey.brakeHeld = true;
  twoThumbs.pointerDown = true;
  twoThumbs.pointerPosition = {100, 500};
  twoThumbs.touches = {{100, 500}, {1700, 100}};
  above.pointerDown = true;
  above.pointerPosition = {1500, 700};
  for (const Case& k : {Case{"gas key", gasKey, 1, 0}, Case{"brake key", brakeKey, 0, 1},
                        Case{"a thumb on the gas beside one steering", twoThumbs, 1, 0},
                        Case{"a finger above the pedals keeps them (gas, as before)", above, 1, 0},
                        Case{"nothing", none, 0, 0}}) {
    c.Drive(k.in, kFrame, lines, kW, kH, *car);
    EXPECT_EQ(car->gasInput, k.gas) << k.what;
    EXPECT_EQ(car->brakeInput, k.brake) << k.what;
  }
}

}  // namespace
}  // namespace game
