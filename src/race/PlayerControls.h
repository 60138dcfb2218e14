#pragma once
// The player's controls in a race, one record owned by the race: where the touch controls are,
// how the tilt steers, whether the player steers by the on-screen buttons, and which device
// steers now. Every frame it reads what the devices said (engine::InputState: touches, the
// calibrated tilt, the arrow keys, a controller's stick, the pedal keys) and writes the car
// controller's four inputs. Only the tilt goes through the tilt response (dead zone, curve, full
// lock); the arrow keys ease linearly to full steering and back, and a stick and the steering
// buttons steer in proportion to what they read.

#include "platform/engine/core/Math.h"
#include "platform/vehicle/TiltSteering.h"
#include "race/TouchControls.h"

namespace engine {
class InputState;
}
namespace vehicle {
class CarController;
}

namespace game {

// What steers the car now: the last of them the player used.
enum class SteeringDevice { Tilt, Keys, Stick, Buttons };

class PlayerControls {
 public:
  // Steering per second while an arrow key is held, and back towards 0 when released.
  static constexpr float kKeyRate = 4.f;

  TouchLayout layout = RaceTouchLayout();
  vehicle::TiltResponse tilt;
  bool steeringButtons = false;  // the player steers by the two on-screen buttons

  // The pedals' lines in whole pixels: gas right of splitX, brake left of it, both below top.
  struct Lines {
    int splitX = 0, top = 0;
  };
  static Lines LinesOn(const TouchLayout& layout, int width, int height);

  // Reads this frame's devices (`seconds` of unscaled time) on a screen of that size and writes
  // the car's inputs. A finger or key on a pedal presses it; a finger elsewhere keeps the pedals
  // as they were; no finger and no key lifts both.
  void Drive(const engine::InputState& in, float seconds, Lines lines, int width, int height,
             vehicle::CarController& car);
  SteeringDevice device() const { return device_; }
  // The steering the devices ask for now, -1 full left .. 1 full right.
  float Steering(const engine::InputState& in, float seconds, int width, int height);

  // The middle of the gas and brake pedals in pixels, where a virtual finger presses them.
  static engine::Vector2 GasPoint(const TouchLayout& layout, int width, int height);
  static engine::Vector2 BrakePoint(const TouchLayout& layout, int width, int height);
  // -1, 0 or 1 from the touches on the layout's steering buttons (a touch on a UI button does
  // not count).
  static float SteeringButtons(const engine::InputState& in, const TouchLayout& layout, int width,
                               int height);

 private:
  static void Pedals(const engine::InputState& in, Lines lines, vehicle::CarController& car);

  SteeringDevice device_ = SteeringDevice::Tilt;
  float keys_ = 0.f;  // the arrow keys' eased steering
};

}  // namespace game
