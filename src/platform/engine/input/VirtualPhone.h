#pragma once
// Turns the devices of a desktop into the phone the game expects. The primary pointer is the
// first finger, else the left mouse button, else a virtual finger held by the keyboard or a game
// controller: the up arrow, W or the right trigger holds it in the lower right of the screen
// (the gas region), the down arrow, S or the left trigger in the lower left (the brake region).
// The accelerometer comes from the device's sensor where there is one, else a controller's left
// stick, else the keyboard: left/right arrows or A/D tilt a virtual phone smoothly towards -1 or
// 1 and back to 0 when released.

#include <optional>

#include "platform/engine/core/Math.h"

namespace engine {

class InputState;

// What the devices read this frame.
struct DeviceReadings {
  bool fingerDown = false;
  // A finger touched the screen since the last frame, even when it is already lifted again: a
  // quick tap still presses for one frame.
  bool fingerTouched = false;
  Vector2 fingerPosition;  // pixels, origin bottom-left; where a lifted finger was lifted
  bool mouseDown = false;
  Vector2 mousePosition;
  std::optional<Vector3> sensor;  // accelerometer, in g
  std::optional<float> stickX;    // a controller's left stick, -1..1
  bool tiltLeftKey = false, tiltRightKey = false;
  bool gasHeld = false, brakeHeld = false;  // keys or triggers
};

class VirtualPhone {
 public:
  // Tilt per second while a tilt key is held, and back towards 0 when released.
  static constexpr float kTiltRate = 4.f;
  static constexpr float kStickDeadZone = 0.12f;

  // Writes the pointer and the accelerometer for this frame into `state` (unless a script has
  // taken control of them). `seconds` is the unscaled frame time.
  void Update(const DeviceReadings& devices, float seconds, int screenWidth, int screenHeight,
              InputState& state);
  float keyboardTilt() const { return keyboardTilt_; }

  // Where the virtual finger sits for gas and for brake on a screen of that size.
  static Vector2 GasPoint(int screenWidth, int screenHeight);
  static Vector2 BrakePoint(int screenWidth, int screenHeight);

 private:
  float keyboardTilt_ = 0.f;
  // The last real pointer was a finger: a release is then where the finger left the screen, not
  // where the mouse happens to rest.
  bool lastWasFinger_ = false;
};

}  // namespace engine
