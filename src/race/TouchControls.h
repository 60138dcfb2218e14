#pragma once
// Where the race's touch controls are, as shares of the screen (origin bottom-left): the brake
// and gas pedals fill the bottom third, brake on the left half and gas on the right; above them,
// the steering buttons are the left and right thirds of the middle band. The input model is
// handed this layout with the content, the race's Controls splits the screen on its lines, and
// the race display draws its hints on it.

#include "platform/engine/input/Input.h"

namespace game {

constexpr engine::TouchLayout RaceTouchLayout() {
  constexpr float third = 1.f / 3.f;
  engine::TouchLayout layout;
  layout.brake = {0.f, 0.f, 0.5f, third};
  layout.gas = {0.5f, 0.f, 0.5f, third};
  layout.steerLeft = {0.f, third, third, third};
  layout.steerRight = {2.f / 3.f, third, third, third};
  return layout;
}

}  // namespace game
