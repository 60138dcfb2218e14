#include "app/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace app {

void HumanHand::Reset(std::uint64_t seed) {
  seen_.clear();
  clock_ = 0.f;
  sinceDecision_ = decisionSeconds;  // the first look decides at once
  pedal_ = Pedal::None;
  pedalHeld_ = pedalHoldSeconds;
  tilt_ = wobbleFrom_ = wobbleTo_ = wobbleTime_ = 0.f;
  luck_.seed(seed * 0x9E3779B97F4A7C15ull + 0x68616E64ull);
}

const RaceView& HumanHand::See(RaceView now, float dt) {
  clock_ += dt;
  seen_.push_back({clock_, std::move(now)});
  // Keep the newest view that is at least the reaction time old, and everything after it.
  while (seen_.size() > 1 && clock_ - seen_[1].time >= reactionSeconds) seen_.pop_front();
  return seen_.front().view;
}

bool HumanHand::TimeToDecide(float dt) {
  sinceDecision_ += dt;
  if (sinceDecision_ < decisionSeconds) return false;
  sinceDecision_ = std::fmod(sinceDecision_, decisionSeconds);
  return true;
}

HumanHand::Pedal HumanHand::Hold(Pedal wanted, float dt) {
  pedalHeld_ += dt;
  if (wanted != pedal_ && pedalHeld_ >= pedalHoldSeconds) {
    pedal_ = wanted;
    pedalHeld_ = 0.f;
  }
  return pedal_;
}

float HumanHand::Tilt(float wanted, float dt) {
  tilt_ = engine::MoveTowards(tilt_, wanted, tiltRate * dt);
  // The tremor: a new random lean every shakeSeconds, eased into.
  wobbleTime_ += dt;
  if (wobbleTime_ >= shakeSeconds) {
    wobbleTime_ = std::fmod(wobbleTime_, shakeSeconds);
    wobbleFrom_ = wobbleTo_;
    wobbleTo_ = std::normal_distribution<float>(0.f, shake)(luck_);
  }
  float t = shakeSeconds > 0.f ? wobbleTime_ / shakeSeconds : 1.f;
  return tilt_ + engine::Lerp(wobbleFrom_, wobbleTo_, t * t * (3.f - 2.f * t));
}

}  // namespace app
