#include "race/RecoveryWatch.h"

#include <algorithm>

namespace game {

bool RecoveryWatch::Update(const Look& look) {
  const bool against = look.facingAgainst && look.speedAgainst > kWrongWaySpeed;
  againstFor_ = against ? againstFor_ + look.seconds : 0.f;

  // Stuck is the gas held all along with the car held in place or going backwards along the
  // route. A driver who lets go to back out, or a car moving freely (turning round after a
  // spin), is getting out by itself. Backing up need not be made up: 5 m forward from anywhere
  // is progress.
  const bool held = look.speed < kFreeSpeed || look.speedAgainst > kWrongWaySpeed;
  const bool counting = look.gasHeld && held;
  gained_ = counting ? std::max(0.f, gained_ + look.advance) : 0.f;
  if (!counting || gained_ >= kProgressMetres) {
    gained_ = 0.f;
    stuckFor_ = 0.f;
  } else {
    stuckFor_ += look.seconds;
  }

  overturnedFor_ = look.upY < kOverturnedUp ? overturnedFor_ + look.seconds : 0.f;

  if (Reached(stuckFor_, kStuckSeconds) || Reached(overturnedFor_, kOverturnedSeconds)) {
    Clear();
    return true;
  }
  return false;
}

}  // namespace game
