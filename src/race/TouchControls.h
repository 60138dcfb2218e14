#pragma once
// Where the race's touch controls are, as shares of the screen (origin bottom-left): the brake
// and gas pedals fill the bottom third, brake on the left half and gas on the right; above them,
// the steering buttons are the left and right thirds of the middle band. The race's
// PlayerControls reads the touches on it, the race display draws its hints on it, and the
// virtual player puts its finger on its pedals.

#include "platform/engine/core/Math.h"

namespace game {

// Where the race's touch controls are, as shares of the screen's width and height (origin
// bottom-left); a region with no area is none.
struct TouchLayout {
  engine::Rect gas, brake;             // the pedals
  engine::Rect steerLeft, steerRight;  // the steering buttons, when the player steers by them
};

constexpr TouchLayout RaceTouchLayout() {
  constexpr float third = 1.f / 3.f;
  TouchLayout layout;
  layout.brake = {0.f, 0.f, 0.5f, third};
  layout.gas = {0.5f, 0.f, 0.5f, third};
  layout.steerLeft = {0.f, third, third, third};
  layout.steerRight = {2.f / 3.f, third, third, third};
  return layout;
}

}  // namespace game
