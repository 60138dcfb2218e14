/*
 * Each frame, turns raw device readings into one pointer, a list of touches and an acceleration
 * vector in the InputState. Update eases the keyboard tilt and turns the sensor reading into
 * screen axes, then settles the pointer and after it the steering. That order matters, because the
 * steering buttons are tested against the touches the pointer step has just written. The eased
 * tilt and the kind of the last real pointer are kept here between frames, while the steering
 * device in use is kept in the InputState.
 */
#include "platform/engine/input/VirtualPhone.h"

#include <cmath>

#include "platform/engine/input/Input.h"

namespace engine {

namespace {

// A pedal without width or height counts as absent, so holding its key presses nothing.
bool HasArea(const Rect& r) {
  return r.width > 0.f && r.height > 0.f;
}

Vector2 Middle(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// A region of the layout in pixels on a screen of that size.
Rect InPixels(const Rect& share, int w, int h) {
  return {share.x * w, share.y * h, share.width * w, share.height * h};
}

}  // namespace

Vector2 VirtualPhone::GasPoint(const TouchLayout& layout, int screenWidth, int screenHeight) {
  return Middle(InPixels(layout.gas, screenWidth, screenHeight));
}
Vector2 VirtualPhone::BrakePoint(const TouchLayout& layout, int screenWidth, int screenHeight) {
  return Middle(InPixels(layout.brake, screenWidth, screenHeight));
}

float VirtualPhone::SteeringButtons(const InputState& state, int screenWidth, int screenHeight) {
  const Rect left = InPixels(state.touchLayout.steerLeft, screenWidth, screenHeight);
  const Rect right = InPixels(state.touchLayout.steerRight, screenWidth, screenHeight);
  bool toLeft = false, toRight = false;
  // The flags gather over all touches: a thumb on each button gives 1 - 1 = 0, and two on the
  // right one still give 1.
  for (Vector2 t : state.touches) {
    if (state.touchOnButton && state.touchOnButton(t)) continue;
    toLeft = toLeft || left.Contains(t);
    toRight = toRight || right.Contains(t);
  }
  return (toRight ? 1.f : 0.f) - (toLeft ? 1.f : 0.f);
}

void VirtualPhone::Update(const DeviceReadings& d, float seconds, int screenWidth, int screenHeight,
                          InputState& state) {
  float target = (d.tiltRightKey ? 1.f : 0.f) - (d.tiltLeftKey ? 1.f : 0.f);
  // At 4 per second, a 0.02 s frame moves the tilt by at most 0.08. This comes before the script
  // check, so the tilt keeps easing while a script has control.
  keyboardTilt_ = MoveTowards(keyboardTilt_, target, kTiltRate * seconds);
  state.hasTiltSensor = d.sensor.has_value();
  if (d.sensor) state.screenTilt = ToScreenAxes(*d.sensor, d.screenQuarterTurns);
  if (state.scriptControl) return;
  UpdatePointer(d, screenWidth, screenHeight, state);
  UpdateSteering(d, screenWidth, screenHeight, state);
}

void VirtualPhone::UpdatePointer(const DeviceReadings& d, int w, int h, InputState& state) {
  const TouchLayout& layout = state.touchLayout;
  const bool gas = d.gasHeld && HasArea(layout.gas);
  const bool brake = d.brakeHeld && HasArea(layout.brake);
  state.pointerVirtual = false;
  state.touches = d.fingers;
  // A tap that is already lifted may leave no finger in the list, so its position stands in as the
  // one touch.
  if (state.touches.empty() && (d.fingerDown || d.fingerTouched)) state.touches.push_back(d.fingerPosition);
  if (!state.touches.empty()) {
    state.pointerDown = true;
    state.pointerPosition = state.touches.front();
    // With a thumb on a steering button and one on a pedal, the pedal's is the primary pointer.
    const Rect gasPedal = InPixels(layout.gas, w, h), brakePedal = InPixels(layout.brake, w, h);
    for (Vector2 t : state.touches)
      if (gasPedal.Contains(t) || brakePedal.Contains(t)) {
        state.pointerPosition = t;
        break;
      }
    lastWasFinger_ = true;
  } else if (d.mouseDown) {
    state.pointerDown = true;
    state.pointerPosition = d.mousePosition;
    state.touches.push_back(d.mousePosition);
    lastWasFinger_ = false;
  } else if (gas || brake) {
    state.pointerDown = true;
    // This finger is not added to the touches, so it cannot press a steering button. Gas wins when
    // both pedals are held.
    state.pointerVirtual = true;
    state.pointerPosition = gas ? GasPoint(layout, w, h) : BrakePoint(layout, w, h);
  } else {
    state.pointerDown = false;
    state.pointerPosition = lastWasFinger_ ? d.fingerPosition : d.mousePosition;
  }
}

void VirtualPhone::UpdateSteering(const DeviceReadings& d, int w, int h, InputState& state) {
  float tilt = d.sensor ? TiltReading(state.screenTilt, state.tilt) : 0.f;
  bool tiltSteers = d.sensor && TiltBeyondDeadZone(state.screenTilt, state.tilt);
  float buttons = state.steeringButtons ? SteeringButtons(state, w, h) : 0.f;
  bool stickUsed = d.stickX && std::fabs(*d.stickX) > kStickDeadZone;
  SteeringDevice& device = state.steeringDevice;
  // Tilt only takes over while the player steers by tilt: a phone held in the hands is never
  // quite level, so with the buttons chosen its tilt would snatch the wheel back at once.
  if (tiltSteers && !state.steeringButtons) device = SteeringDevice::Tilt;
  // Later tests override earlier ones: with the stick pushed and a tilt key held in the same
  // frame, the keys steer.
  if (stickUsed) device = SteeringDevice::Stick;
  if (d.tiltLeftKey || d.tiltRightKey) device = SteeringDevice::Keys;
  if (buttons != 0.f) device = SteeringDevice::Buttons;
  // Tilt cannot stay selected once the sensor is gone or the buttons are chosen; the keys take
  // over, resting at 0.
  if (device == SteeringDevice::Tilt && (!d.sensor || state.steeringButtons)) device = SteeringDevice::Keys;

  float steer = keyboardTilt_;
  if (device == SteeringDevice::Tilt) steer = tilt;
  // Inside the dead zone the stick stays selected but steers 0. Beyond it the value is not
  // rescaled, so 0.13 gives 0.13.
  if (device == SteeringDevice::Stick) steer = stickUsed ? Clamp(*d.stickX, -1.f, 1.f) : 0.f;
  if (device == SteeringDevice::Buttons) steer = buttons;
  // A phone lying face up reads -1 g along its z.
  Vector3 rest = d.sensor ? state.screenTilt : Vector3{0.f, 0.f, -1.f};
  // Only x is replaced by the steering; y and z stay as read, so the vector's length need not be 1
  // g.
  state.acceleration = {steer, rest.y, rest.z};
}

}  // namespace engine
