#pragma once
// Player input as the game reads it: the primary pointer (left mouse button or first finger),
// the accelerometer, and key releases. Back ends and scripts write the state; game code reads it
// through the static functions.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/input/TiltMapping.h"

namespace engine {

// What steers the car now: the last of them the player used.
enum class SteeringDevice { Tilt, Keys, Stick, Buttons };

// Where the game's touch controls are, as shares of the screen's width and height (origin
// bottom-left). The game hands them over; a region with no area is none.
struct TouchLayout {
  Rect gas, brake;             // the pedals
  Rect steerLeft, steerRight;  // the steering buttons, when the player steers by them
};

class InputState {
 public:
  bool pointerDown = false;
  Vector2 pointerPosition;  // pixels, origin bottom-left
  Vector3 acceleration;     // in g; x is the sideways tilt
  // The pointer is a keyboard player's virtual finger (held arrow keys), not a real tap: it
  // drives the touch regions but does not press UI buttons.
  bool pointerVirtual = false;
  // Set by a script's touch, release and tilt: device back ends then leave the pointer and the
  // accelerometer alone, so the script's values hold.
  bool scriptControl = false;
  // The game is in front of the player: its window has the focus and is shown, not hidden,
  // minimised or sent to the background. Window back ends report it; a script can pretend.
  bool focused = true;

  // Every finger on the screen (pixels, origin bottom-left); the primary pointer is one of them.
  std::vector<Vector2> touches;
  // The player's tilt settings: the calibration is applied to the sensor before the
  // accelerometer is written; the sensitivity and dead zone are read by the race's tilt response.
  TiltSettings tilt;
  // Steering by the two on-screen buttons instead of the tilt.
  bool steeringButtons = false;
  // The game's pedals and steering buttons: where a keyboard's virtual finger presses, and which
  // touches steer.
  TouchLayout touchLayout;
  SteeringDevice steeringDevice = SteeringDevice::Tilt;
  // The sensor's latest reading in the screen's axes before calibration, when there is a sensor.
  bool hasTiltSensor = false;
  Vector3 screenTilt{0.f, 0.f, -1.f};
  // Whether a touch at a pixel lands on a UI button (the steering buttons then leave it alone);
  // installed by the composition root with the UI.
  std::function<bool(Vector2)> touchOnButton;

  // Called at the start of the input phase: releases of the last frame are forgotten and those
  // queued since (by a script) become this frame's.
  void BeginFrame();
  // A release seen by a back end during the input phase counts in this frame.
  void ReleaseKey(const std::string& key) { keysUp_.insert(key); }
  // A release made between frames counts in the next frame.
  void QueueKeyRelease(const std::string& key) { queued_.insert(key); }
  bool WasKeyReleased(const std::string& key) const { return keysUp_.count(key) > 0; }
  // Answers whether the key was released this frame and, if so, hides the release from every
  // later reader in the frame (an overlay's Escape does not also close the panel under it).
  bool TakeKeyRelease(const std::string& key) { return keysUp_.erase(key) > 0; }
  // Keys held down now, kept by a back end.
  void SetKeyHeld(const std::string& key, bool held);
  bool IsKeyHeld(const std::string& key) const { return held_.count(key) > 0; }
  void ReleaseAllHeld() { held_.clear(); }

 private:
  std::unordered_set<std::string> keysUp_, queued_, held_;
};

class Input {
 public:
  static bool GetPointerDown();  // primary button or finger held
  static Vector2 pointerPosition();
  static Vector3 acceleration();
  // The player's tilt settings (calibration, sensitivity, dead zone).
  static const TiltSettings& tiltSettings();
  // True in the frame a key was released. Keys are named "N", "Escape", "Space", "Up", "F3", ...
  static bool GetKeyUp(const std::string& key);
  // GetKeyUp that takes the release for the caller alone (InputState::TakeKeyRelease).
  static bool TakeKeyUp(const std::string& key);
  // False while the player has left the game (another app in front, the window hidden or
  // minimised).
  static bool HasFocus();
};

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
