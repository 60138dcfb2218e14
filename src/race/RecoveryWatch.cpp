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

  const bool rocking = Rocking(look);
  if (Reached(stuckFor_, kStuckSeconds) || Reached(overturnedFor_, kOverturnedSeconds) || rocking) {
    Clear();
    return true;
  }
  return false;
}

// Spans of 12 s one after another: a car that moved about in one and got nowhere along the route
// is reset at its end, however the gas was used.
bool RecoveryWatch::Rocking(const Look& look) {
  spanFor_ += look.seconds;
  spanAdvance_ += look.advance;
  spanTravel_ += look.speed * look.seconds;
  if (!Reached(spanFor_, kRockingSeconds)) return false;
  const bool nowhere = spanTravel_ >= kRockingTravel && spanAdvance_ < kRockingProgress;
  spanFor_ = spanAdvance_ = spanTravel_ = 0.f;
  return nowhere;
}

}  // namespace game
