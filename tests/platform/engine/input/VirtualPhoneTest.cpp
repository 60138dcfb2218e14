// A desktop player's phone: what the devices said, and the pointer a finger or the mouse gives.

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

// The phone reports what the devices said and nothing more: the calibrated tilt, a stick past
// its dead zone, the steering and pedal keys held. Which steers, and how, is the race's.
TEST(VirtualPhoneTest, ReportsWhatTheDevicesSaid) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.sensor = Vector3{-0.57358f, -0.8f, -0.0f};  // rolled about 35 degrees left, in portrait
  d.stickX = 0.05f;                             // resting in its dead zone
  d.tiltLeftKey = true;
  d.gasHeld = true;
  phone.Update(d, state);
  EXPECT_TRUE(state.hasTiltSensor);
  EXPECT_NEAR(state.acceleration.x, std::sin(std::atan2(-0.57358f, 0.8f)), 1e-4f) << "the sine of the roll";
  EXPECT_FLOAT_EQ(state.stickX, 0.f);
  EXPECT_TRUE(state.steerLeftHeld && !state.steerRightHeld && state.gasHeld && !state.brakeHeld);
  EXPECT_FALSE(state.pointerDown) << "keys hold no finger";
  d.stickX = 1.6f;
  d.sensor.reset();
  phone.Update(d, state);
  EXPECT_FLOAT_EQ(state.stickX, 1.f);
  EXPECT_FLOAT_EQ(state.acceleration.x, 0.f) << "no sensor, no tilt";
  // The calibration counts the roll from the pose the player took as level.
  state.tiltLevel = {-0.57358f, -0.8f, 0.f};
  d.sensor = Vector3{-0.57358f, -0.8f, -0.0f};
  phone.Update(d, state);
  EXPECT_NEAR(state.acceleration.x, 0.f, 1e-5f);
}

TEST(VirtualPhoneTest, AFingerIsReleasedWhereItLeavesTheScreen) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.mousePosition = {1800, 1000};  // the mouse rests far away and never moves
  d.fingerDown = true;
  d.fingerTouched = true;
  d.fingerPosition = {300, 200};
  phone.Update(d, state);
  d.fingerTouched = false;
  d.fingerPosition = {320, 210};
  phone.Update(d, state);
  d.fingerDown = false;
  d.fingerPosition = {330, 215};  // lifted here
  phone.Update(d, state);
  EXPECT_FALSE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Vector2(330, 215));
  // Once the mouse clicks again, the released pointer follows the mouse.
  d.mouseDown = true;
  phone.Update(d, state);
  d.mouseDown = false;
  phone.Update(d, state);
  EXPECT_EQ(state.pointerPosition, Vector2(1800, 1000));
}

TEST(VirtualPhoneTest, ATapWithinOneFramePressesForThatFrameThenReleasesInPlace) {
  VirtualPhone phone;
  InputState state;
  DeviceReadings d;
  d.mousePosition = {5, 5};
  d.fingerTouched = true;  // down and up between two frames
  d.fingerPosition = {960, 100};
  phone.Update(d, state);
  EXPECT_TRUE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Vector2(960, 100));
  d.fingerTouched = false;
  phone.Update(d, state);
  EXPECT_FALSE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Vector2(960, 100));
}

TEST(VirtualPhoneTest, AScriptKeepsThePointerAndTiltItSet) {
  VirtualPhone phone;
  InputState state;
  state.scriptControl = true;
  state.pointerDown = true;
  state.pointerPosition = {10, 10};
  state.acceleration = {0.7f, 0, -1};
  DeviceReadings d;
  phone.Update(d, state);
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
