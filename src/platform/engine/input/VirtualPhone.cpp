#include "platform/engine/input/VirtualPhone.h"

#include <cmath>

#include "platform/engine/input/Input.h"

namespace engine {

Vector2 VirtualPhone::GasPoint(int w, int h) {
  return {w * 0.75f, h / 6.f};
}
Vector2 VirtualPhone::BrakePoint(int w, int h) {
  return {w * 0.25f, h / 6.f};
}

void VirtualPhone::Update(const DeviceReadings& d, float seconds, int w, int h, InputState& state) {
  float target = (d.tiltRightKey ? 1.f : 0.f) - (d.tiltLeftKey ? 1.f : 0.f);
  keyboardTilt_ = MoveTowards(keyboardTilt_, target, kTiltRate * seconds);
  if (state.scriptControl) return;

  state.pointerVirtual = false;
  if (d.fingerDown || d.fingerTouched) {
    state.pointerDown = true;
    state.pointerPosition = d.fingerPosition;
    lastWasFinger_ = true;
  } else if (d.mouseDown) {
    state.pointerDown = true;
    state.pointerPosition = d.mousePosition;
    lastWasFinger_ = false;
  } else if (d.gasHeld || d.brakeHeld) {
    state.pointerDown = true;
    state.pointerVirtual = true;
    state.pointerPosition = d.gasHeld ? GasPoint(w, h) : BrakePoint(w, h);
  } else {
    state.pointerDown = false;
    state.pointerPosition = lastWasFinger_ ? d.fingerPosition : d.mousePosition;
  }

  if (d.sensor) {
    state.acceleration = *d.sensor;
  } else if (d.stickX && std::fabs(*d.stickX) > kStickDeadZone) {
    state.acceleration = {Clamp(*d.stickX, -1.f, 1.f), 0.f, -1.f};
  } else {
    // A phone lying face up reads -1 g along its z.
    state.acceleration = {keyboardTilt_, 0.f, -1.f};
  }
}

}  // namespace engine
