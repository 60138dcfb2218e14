#include "race/RecoveryWatch.h"

#include <algorithm>

namespace game {

bool RecoveryWatch::Update(const Look& look) {
  const bool against = look.facingAgainst && look.speedAgainst > kWrongWaySpeed;
  againstFor_ = against ? againstFor_ + look.seconds : 0.f;

  // Going backwards first does not have to be made up: 5 m forward from anywhere is progress.
  gained_ = std::max(0.f, gained_ + look.advance);
  if (gained_ >= kProgressMetres) {
    gained_ = 0.f;
    stuckFor_ = 0.f;
  } else if (look.gasHeld) {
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
