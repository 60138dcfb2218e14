// A desktop player's phone: keyboard tilt easing, the virtual finger in the driving regions, and
// which device wins.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/VirtualPhone.h"

using engine::DeviceReadings;
using engine::InputState;
using engine::Vector2;
using engine::Vector3;
using engine::VirtualPhone;

namespace {

constexpr int kW = 1920, kH = 1080;
constexpr float kFrame = 1.f / 60.f;

// A racing game's layout: the pedals in the bottom third (brake left, gas right), the steering
// buttons the outer thirds of the band above.
engine::TouchLayout RaceLayout() {
  engine::TouchLayout l;
  l.brake = {0.f, 0.f, 0.5f, 1 / 3.f};
  l.gas = {0.5f, 0.f, 0.5f, 1 / 3.f};
  l.steerLeft = {0.f, 1 / 3.f, 1 / 3.f, 1 / 3.f};
  l.steerRight = {2 / 3.f, 1 / 3.f, 1 / 3.f, 1 / 3.f};
  return l;
}

TEST(VirtualPhoneTest, TiltKeysEaseTowardsTheEdgeAndBack) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.tiltRightKey = true;
  for (int i = 0; i < 6; ++i) phone.Update(d, kFrame, kW, kH, state);
  EXPECT_NEAR(state.acceleration.x, 0.4f, 1e-4f);  // 4 per second for 0.1 s: part way
  for (int i = 0; i < 60; ++i) phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, 1.f);  // and no further
  d.tiltRightKey = false;
  phone.Update(d, 0.125f, kW, kH, state);
  EXPECT_NEAR(state.acceleration.x, 0.5f, 1e-4f);
  phone.Update(d, 1.f, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, 0.f);  // back to level, not past it
  d.tiltLeftKey = true;
  phone.Update(d, 1.f, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, -1.f);
  d.tiltRightKey = true;  // both held: they cancel
  phone.Update(d, 1.f, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, 0.f);
}

TEST(VirtualPhoneTest, HeldDrivingKeysHoldAFingerInTheirRegion) {
  // The race's regions: gas right of the middle and below a third of the height, brake left.
  auto inGas = [](Vector2 p) { return p.x > kW / 2.f && p.y < kH / 3.f; };
  auto inBrake = [](Vector2 p) { return p.x < kW / 2.f && p.y < kH / 3.f; };
  VirtualPhone phone;
  InputState state;
  state.touchLayout = RaceLayout();
  DeviceReadings d;
  d.gasHeld = true;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_TRUE(state.pointerDown);
  EXPECT_TRUE(state.pointerVirtual);
  EXPECT_TRUE(inGas(state.pointerPosition));
  d.gasHeld = false;
  d.brakeHeld = true;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_TRUE(inBrake(state.pointerPosition));
  // A real click beats the virtual finger and presses buttons.
  d.mouseDown = true;
  d.mousePosition = {100, 900};
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FALSE(state.pointerVirtual);
  EXPECT_EQ(state.pointerPosition, Vector2(100, 900));
  d.fingerDown = true;
  d.fingerPosition = {50, 60};
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.pointerPosition, Vector2(50, 60));
  d = {};
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FALSE(state.pointerDown);
}

// The phone knows no pedals of its own: the keys press the middle of whatever pedals the game
// gave it, a finger on one of them is the primary pointer, and with none the keys press nothing.
TEST(VirtualPhoneTest, TheVirtualFingerAndThePrimaryTouchFollowTheGivenPedals) {
  VirtualPhone phone;
  InputState state;
  state.touchLayout.gas = {0.8f, 0.5f, 0.2f, 0.5f};   // the upper right
  state.touchLayout.brake = {0.8f, 0.f, 0.2f, 0.5f};  // under it
  DeviceReadings d;
  d.gasHeld = true;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.pointerPosition, Vector2(1728, 810));
  d.gasHeld = false;
  d.brakeHeld = true;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.pointerPosition, Vector2(1728, 270));
  d = {};
  d.fingers = {{100, 100}, {1700, 900}};  // the bottom left is no pedal here; the upper right is
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.pointerPosition, Vector2(1700, 900));
  state.touchLayout = {};
  d = {};
  d.gasHeld = d.brakeHeld = true;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FALSE(state.pointerDown) << "no pedals, no virtual finger";
}

TEST(VirtualPhoneTest, AFingerIsReleasedWhereItLeavesTheScreen) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.mousePosition = {1800, 1000};  // the mouse rests far away and never moves
  d.fingerDown = true;
  d.fingerTouched = true;
  d.fingerPosition = {300, 200};
  phone.Update(d, kFrame, kW, kH, state);
  d.fingerTouched = false;
  d.fingerPosition = {320, 210};
  phone.Update(d, kFrame, kW, kH, state);
  d.fingerDown = false;
  d.fingerPosition = {330, 215};  // lifted here
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FALSE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Vector2(330, 215));
  // Once the mouse clicks again, the released pointer follows the mouse.
  d.mouseDown = true;
  phone.Update(d, kFrame, kW, kH, state);
  d.mouseDown = false;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.pointerPosition, Vector2(1800, 1000));
}

TEST(VirtualPhoneTest, ATapWithinOneFramePressesForThatFrameThenReleasesInPlace) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.mousePosition = {5, 5};
  d.fingerTouched = true;  // down and up between two frames
  d.fingerPosition = {960, 100};
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_TRUE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Vector2(960, 100));
  d.fingerTouched = false;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FALSE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Vector2(960, 100));
}

TEST(VirtualPhoneTest, TheLastSteeringDeviceUsedWins) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.sensor = Vector3{0.f, -0.8f, -0.6f};  // a phone held level in portrait
  d.stickX = 0.05f;                       // resting in its dead zone
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.steeringDevice, engine::SteeringDevice::Tilt);
  EXPECT_FLOAT_EQ(state.acceleration.x, 0.f);
  d.tiltLeftKey = true;
  phone.Update(d, 1.f, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, -1.f);
  d.tiltLeftKey = false;
  phone.Update(d, 1.f, kW, kH, state);  // the keys keep the wheel while the phone stays level
  EXPECT_EQ(state.steeringDevice, engine::SteeringDevice::Keys);
  d.stickX = 0.6f;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, 0.6f);
  d.stickX.reset();
  d.sensor = Vector3{-0.57358f, -0.8f, -0.0f};  // rolled about 35 degrees left
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.steeringDevice, engine::SteeringDevice::Tilt);
  // The tilt is passed on as the sine of the roll; the race's tilt response makes it full lock.
  EXPECT_NEAR(state.acceleration.x, std::sin(std::atan2(-0.57358f, 0.8f)), 1e-4f);
}

TEST(VirtualPhoneTest, SteeringButtonsTakeTouchesAboveThePedals) {
  VirtualPhone phone;
  InputState state;
  state.touchLayout = RaceLayout();
  state.steeringButtons = true;
  DeviceReadings d;
  d.sensor = Vector3{0.5f, -0.8f, 0.f};   // tilted far right: ignored while the buttons steer
  d.fingers = {{100, 500}, {1700, 100}};  // left steering button and the gas pedal
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_EQ(state.steeringDevice, engine::SteeringDevice::Buttons);
  EXPECT_FLOAT_EQ(state.acceleration.x, -1.f);
  EXPECT_EQ(state.pointerPosition, Vector2(1700, 100));  // the pedal's finger drives
  d.fingers = {{1800, 700}};
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_FLOAT_EQ(state.acceleration.x, 1.f);
  // The middle third, the pedals' band, the top third and a UI button do not steer.
  state.touchOnButton = [](Vector2 p) { return p.x < 200 && p.y > 600; };
  for (Vector2 p : {Vector2(960, 500), Vector2(100, 200), Vector2(100, 800), Vector2(100, 650)}) {
    d.fingers = {p};
    phone.Update(d, kFrame, kW, kH, state);
    EXPECT_FLOAT_EQ(state.acceleration.x, 0.f) << p.x << "," << p.y;
  }
}

TEST(VirtualPhoneTest, AScriptKeepsThePointerAndTiltItSet) {
  VirtualPhone phone;
  InputState state;
  state.scriptControl = true;
  state.pointerDown = true;
  state.pointerPosition = {10, 10};
  state.acceleration = {0.7f, 0, -1};
  DeviceReadings d;
  phone.Update(d, kFrame, kW, kH, state);
  EXPECT_TRUE(state.pointerDown);
  EXPECT_FLOAT_EQ(state.acceleration.x, 0.7f);
}

TEST(InputStateTest, HeldKeysAndReleases) {
  InputState state;
  state.SetKeyHeld("Up", true);
  EXPECT_TRUE(state.IsKeyHeld("Up"));
  state.SetKeyHeld("Up", false);
  EXPECT_FALSE(state.IsKeyHeld("Up"));
  state.QueueKeyRelease("N");
  EXPECT_FALSE(state.WasKeyReleased("N"));  // a script's release counts from the next frame
  state.BeginFrame();
  EXPECT_TRUE(state.WasKeyReleased("N"));
  state.BeginFrame();
  EXPECT_FALSE(state.WasKeyReleased("N"));
}

}  // namespace
