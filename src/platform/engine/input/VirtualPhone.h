#pragma once
// Turns the devices of a desktop or a phone into what the game reads. The primary pointer is a
// finger (the first one), else the left mouse button; every finger is reported. The
// accelerometer's x is the phone's tilt, turned into the screen's axes and calibrated (0 with no
// sensor); a controller's left stick past its dead zone, the left/right arrows or A/D, and the
// driving keys (the up arrow, W or the right trigger for gas; the down arrow, S or the left
// trigger for brake) are reported as they are. Which of them steers, and how, is the race's.

#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class InputState;

// What the devices read this frame.
struct DeviceReadings {
  bool fingerDown = false;
  // A finger touched the screen since the last frame, even when it is already lifted again: a
  // quick tap still presses for one frame.
  bool fingerTouched = false;
  Vector2 fingerPosition;        // pixels, origin bottom-left; where a lifted finger was lifted
  std::vector<Vector2> fingers;  // every finger down, when the device reports more than one
  bool mouseDown = false;
  Vector2 mousePosition;
  std::optional<Vector3> sensor;  // accelerometer, in g, in the device's natural axes
  int screenQuarterTurns = 0;     // the screen's turn from the device's natural orientation
  std::optional<float> stickX;    // a controller's left stick, -1..1
  bool tiltLeftKey = false, tiltRightKey = false;
  bool gasHeld = false, brakeHeld = false;  // keys or triggers
};

class VirtualPhone {
 public:
  static constexpr float kStickDeadZone = 0.12f;

  // Writes this frame's readings into `state` (the pointer and the accelerometer not while a
  // script has taken control of them).
  void Update(const DeviceReadings& devices, InputState& state);

 private:
  void UpdatePointer(const DeviceReadings& d, InputState& state);
  // The last real pointer was a finger: a release is then where the finger left the screen, not
  // where the mouse happens to rest.
  bool lastWasFinger_ = false;
};

}  // namespace engine
