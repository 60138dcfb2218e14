/*
 * Turns one frame's device readings into game input in two steps: tilt, stick and keys first, then
 * the pointer and acceleration, which are left alone under script control.
 */
#include "platform/engine/input/VirtualPhone.h"

#include <cmath>

#include "platform/engine/input/Input.h"

namespace engine {

void VirtualPhone::Update(const DeviceReadings& d, InputState& state) {
  state.hasTiltSensor = d.sensor.has_value();
  // With no sensor, screenTilt keeps its previous value, so the code below tests d.sensor before
  // using it.
  if (d.sensor) state.screenTilt = ToScreenAxes(*d.sensor, d.screenQuarterTurns);
  // Past the dead zone the value is not rescaled: 0.12 gives 0, but 0.13 gives 0.13.
  const bool stickUsed = d.stickX && std::fabs(*d.stickX) > kStickDeadZone;
  state.stickX = stickUsed ? Clamp(*d.stickX, -1.f, 1.f) : 0.f;
  state.steerLeftHeld = d.tiltLeftKey;
  state.steerRightHeld = d.tiltRightKey;
  state.gasHeld = d.gasHeld;
  state.brakeHeld = d.brakeHeld;
  if (state.scriptControl) return;
  UpdatePointer(d, state);
  // A phone lying face up reads -1 g along its z.
  Vector3 rest = d.sensor ? state.screenTilt : Vector3{0.f, 0.f, -1.f};
  float tilt = d.sensor ? TiltReading(state.screenTilt, state.tiltLevel) : 0.f;
  state.acceleration = {tilt, rest.y, rest.z};
}

void VirtualPhone::UpdatePointer(const DeviceReadings& d, InputState& state) {
  state.pointerVirtual = false;
  state.touches = d.fingers;
  if (state.touches.empty() && (d.fingerDown || d.fingerTouched)) state.touches.push_back(d.fingerPosition);
  if (!state.touches.empty()) {
    state.pointerDown = true;
    state.pointerPosition = state.touches.front();
    lastWasFinger_ = true;
  } else if (d.mouseDown) {
    state.pointerDown = true;
    state.pointerPosition = d.mousePosition;
    // The mouse is listed as a touch too, so touches is empty exactly when pointerDown is false.
    state.touches.push_back(d.mousePosition);
    lastWasFinger_ = false;
  } else {
    state.pointerDown = false;
    state.pointerPosition = lastWasFinger_ ? d.fingerPosition : d.mousePosition;
  }
}

}  // namespace engine
