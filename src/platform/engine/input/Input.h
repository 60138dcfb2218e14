#pragma once
// Player input as the devices report it: the primary pointer (left mouse button or first finger)
// and every finger, the accelerometer's calibrated tilt, a controller's stick, the driving keys
// held, and key releases. Back ends and scripts write the state; game code reads it through the
// static functions. What the readings mean for a car (pedals, steering, the tilt's response) is
// the race's (race/PlayerControls).

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/input/TiltMapping.h"

namespace engine {

class InputState {
 public:
  bool pointerDown = false;
  Vector2 pointerPosition;  // pixels, origin bottom-left
  // In g; x is the sideways tilt from the calibrated level (0 with no sensor).
  Vector3 acceleration;
  // The pointer is a virtual finger (the virtual player's), not a real tap: it drives the touch
  // regions but does not press UI buttons.
  bool pointerVirtual = false;
  // Set by a script's touch, release and tilt: device back ends then leave the pointer and the
  // accelerometer alone, so the script's values hold.
  bool scriptControl = false;
  // The game is in front of the player: its window has the focus and is shown, not hidden,
  // minimised or sent to the background. Window back ends report it; a script can pretend.
  bool focused = true;

  // Every finger on the screen (pixels, origin bottom-left); the primary pointer is one of them.
  std::vector<Vector2> touches;
  // The screen-axes reading the player calibrated as level; applied to the sensor before the
  // accelerometer is written (the player's settings write it).
  Vector3 tiltLevel{0.f, 0.f, -1.f};
  // A controller's left stick, -1..1 (0 at rest, within its dead zone, or with no controller).
  float stickX = 0.f;
  // Held now: the left/right arrows or A/D, and for the pedals the up/down arrows, W/S or the
  // controller's triggers.
  bool steerLeftHeld = false, steerRightHeld = false;
  bool gasHeld = false, brakeHeld = false;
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
  // Everything the devices reported this frame.
  static const InputState& state();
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
