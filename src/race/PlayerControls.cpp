/*
 * Turns one frame of device readings into the car's gas, brake, handbrake and steering inputs.
 * Drive settles the pedals first, from pixel lines the caller measured, then asks Steering for the
 * wheel. The pedals keep no state here, while steering carries two things between frames: the
 * eased arrow-key value and the device that steers. Touch areas are stored as shares of the screen
 * and scaled to pixels on use, so the same layout fits any screen size.
 */
#include "race/PlayerControls.h"

#include <cmath>

#include "platform/engine/input/Input.h"
#include "platform/vehicle/CarController.h"

namespace game {

using engine::Rect;
using engine::Vector2;

namespace {

Rect InPixels(const Rect& share, int w, int h) {
  return {share.x * static_cast<float>(w), share.y * static_cast<float>(h),
          share.width * static_cast<float>(w), share.height * static_cast<float>(h)};
}

Vector2 Middle(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

Vector2 PlayerControls::GasPoint(const TouchLayout& layout, int width, int height) {
  return Middle(InPixels(layout.gas, width, height));
}

Vector2 PlayerControls::BrakePoint(const TouchLayout& layout, int width, int height) {
  return Middle(InPixels(layout.brake, width, height));
}

// Pressing both buttons gives 0, which Steering reads as no button in use.
float PlayerControls::SteeringButtons(const engine::InputState& in, const TouchLayout& layout, int width,
                                      int height) {
  const Rect left = InPixels(layout.steerLeft, width, height);
  const Rect right = InPixels(layout.steerRight, width, height);
  bool toLeft = false, toRight = false;
  for (Vector2 t : in.touches) {
    if (in.touchOnButton && in.touchOnButton(t)) continue;
    toLeft = toLeft || left.Contains(t);
    toRight = toRight || right.Contains(t);
  }
  return (toRight ? 1.f : 0.f) - (toLeft ? 1.f : 0.f);
}

// The casts drop the fraction: a gas.x of 0.5 on a screen 1281 wide puts the split at 640.
PlayerControls::Lines PlayerControls::LinesOn(const TouchLayout& layout, int width, int height) {
  return {static_cast<int>(static_cast<float>(width) * layout.gas.x),
          static_cast<int>(static_cast<float>(height) * (layout.gas.y + layout.gas.height))};
}

void PlayerControls::Drive(const engine::InputState& in, float seconds, Lines lines, int width, int height,
                           vehicle::CarController& car) {
  Pedals(in, lines, car);
  car.steeringInput = Steering(in, seconds, width, height);
}

void PlayerControls::Pedals(const engine::InputState& in, Lines lines, vehicle::CarController& car) {
  // Touch y grows upwards, so a point under the top line has the smaller y. A point exactly on
  // either line presses nothing.
  const auto x = static_cast<float>(lines.splitX), top = static_cast<float>(lines.top);
  bool onGas = false, onBrake = false, touched = in.pointerDown;
  auto press = [&](Vector2 p) {
    onGas = p.x > x && p.y < top;
    onBrake = p.x < x && p.y < top;
  };
  if (in.pointerDown) press(in.pointerPosition);
  // With a thumb on a steering button and one on a pedal, the pedal counts.
  for (Vector2 t : in.touches) {
    touched = true;
    if (onGas || onBrake) break;
    press(t);
  }
  // Pedal keys count only when nothing touches the screen, and gas wins if both are held.
  if (!touched && (in.gasHeld || in.brakeHeld)) {
    onGas = in.gasHeld;
    onBrake = !onGas;
  }
  if (onGas || onBrake) {
    car.gasInput = onGas ? 1.f : 0.f;
    car.brakeInput = onBrake ? 1.f : 0.f;
    car.handbrakeInput = 0.f;
  } else if (!touched) {
    // Reached only with no touch and no key; a finger off the pedals skips it, so the inputs keep
    // their last values.
    car.gasInput = car.brakeInput = car.handbrakeInput = 0.f;
  }
}

float PlayerControls::Steering(const engine::InputState& in, float seconds, int width, int height) {
  const float target = (in.steerRightHeld ? 1.f : 0.f) - (in.steerLeftHeld ? 1.f : 0.f);
  // Eased on every call, whichever device steers. At 4 per second a held key reaches full steering
  // from the centre in 0.25 s.
  keys_ = engine::MoveTowards(keys_, target, kKeyRate * seconds);
  // A script or the virtual player writes the accelerometer: it steers by tilt.
  if (in.scriptControl) return vehicle::TiltToSteering(in.acceleration.x, tilt);
  const bool sensor = in.hasTiltSensor;
  const bool tiltSteers =
      sensor && engine::TiltBeyondDeadZone(in.screenTilt, in.tiltLevel, tilt.deadZoneDegrees);
  const float buttons = steeringButtons ? SteeringButtons(in, layout, width, height) : 0.f;
  const bool stickUsed = in.stickX != 0.f;
  // Tilt only takes over while the player steers by tilt: a phone held in the hands is never
  // quite level, so with the buttons chosen its tilt would snatch the wheel back at once.
  if (tiltSteers && !steeringButtons) device_ = SteeringDevice::Tilt;
  // Later lines override earlier ones, so when several devices are used in one frame the buttons
  // beat the keys, the keys the stick and the stick the tilt.
  if (stickUsed) device_ = SteeringDevice::Stick;
  if (in.steerLeftHeld || in.steerRightHeld) device_ = SteeringDevice::Keys;
  if (buttons != 0.f) device_ = SteeringDevice::Buttons;
  // Without a sensor, or with the buttons chosen, tilt cannot go on steering; the keys take over
  // and rest at 0 while none is held.
  if (device_ == SteeringDevice::Tilt && (!sensor || steeringButtons)) device_ = SteeringDevice::Keys;
  switch (device_) {
    case SteeringDevice::Tilt:
      return vehicle::TiltToSteering(in.acceleration.x, tilt);
    case SteeringDevice::Stick:
      return engine::Clamp(in.stickX, -1.f, 1.f);
    case SteeringDevice::Buttons:
      return buttons;
    case SteeringDevice::Keys:
      break;
  }
  return keys_;
}

}  // namespace game
