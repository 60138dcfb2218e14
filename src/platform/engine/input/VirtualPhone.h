#pragma once
// Turns the devices of a desktop or a phone into the phone the game expects. The primary pointer
// is a finger (the first one on a pedal, else the first one), else the left mouse button, else a
// virtual finger held by the keyboard or a game controller: the up arrow, W or the right trigger
// holds it in the middle of the game's gas pedal, the down arrow, S or the left trigger in the
// middle of its brake pedal (InputState::touchLayout; with no pedals there is no such finger).
//
// The accelerometer's x is the steering, written from the last steering device the player used:
// the phone's tilt (turned into the screen's axes and calibrated; the race's tilt response then
// applies the player's dead zone and sensitivity), the left/right arrows or A/D (a virtual phone tilting
// smoothly towards -1 or 1 and back to 0 when released), a controller's left stick, or the two on-screen
// steering buttons when the player chose them. A tilt beyond the dead zone, a key, a stick off its rest or a
// steering button makes that device the one that steers until another is used.

#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

class InputState;
struct TouchLayout;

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
  // Tilt per second while a tilt key is held, and back towards 0 when released.
  static constexpr float kTiltRate = 4.f;
  static constexpr float kStickDeadZone = 0.12f;

  // Writes the pointer and the accelerometer for this frame into `state` (unless a script has
  // taken control of them). `seconds` is the unscaled frame time.
  void Update(const DeviceReadings& devices, float seconds, int screenWidth, int screenHeight,
              InputState& state);

  // Where the virtual finger sits for gas and for brake on a screen of that size.
  static Vector2 GasPoint(const TouchLayout& layout, int screenWidth, int screenHeight);
  static Vector2 BrakePoint(const TouchLayout& layout, int screenWidth, int screenHeight);
  // -1, 0 or 1 from the touches on the layout's steering buttons (a touch on a UI button does not
  // count).
  static float SteeringButtons(const InputState& state, int screenWidth, int screenHeight);

 private:
  void UpdatePointer(const DeviceReadings& d, int w, int h, InputState& state);
  void UpdateSteering(const DeviceReadings& d, int w, int h, InputState& state);
  float keyboardTilt_ = 0.f;
  // The last real pointer was a finger: a release is then where the finger left the screen, not
  // where the mouse happens to rest.
  bool lastWasFinger_ = false;
};

}  // namespace engine
