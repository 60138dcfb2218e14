#include "app/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace app {

HumanHand HumanHand::ForSkill(Skill skill) {
  HumanHand hand;
  if (skill == Skill::Novice) {
    hand.reactionSeconds = 0.35f;
    hand.shake = 0.06f;
    hand.tiltRate = 1.2f;
  } else if (skill == Skill::Expert) {
    hand.reactionSeconds = 0.15f;
    hand.shake = 0.02f;
  }
  return hand;
}

void HumanHand::Reset(std::uint64_t seed) {
  seen_.clear();
  clock_ = 0.f;
  sinceDecision_ = decisionSeconds;  // the first look decides at once
  pedal_ = Pedal::None;
  pedalHeld_ = pedalHoldSeconds;
  tilt_ = wobbleFrom_ = wobbleTo_ = wobbleTime_ = 0.f;
  taps_.clear();
  luck_.seed(seed * 0x9E3779B97F4A7C15ull + 0x68616E64ull);
  // The phone starts somewhere off level, and wanders from there.
  leanFrom_ = leanTo_ = std::uniform_real_distribution<float>(-leanDegrees, leanDegrees)(luck_);
  leanTime_ = 0.f;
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
  // The lean: a new angle within its bounds every leanSeconds, eased into.
  leanTime_ += dt;
  if (leanTime_ >= leanSeconds) {
    leanTime_ = leanSeconds > 0.f ? std::fmod(leanTime_, leanSeconds) : 0.f;
    leanFrom_ = leanTo_;
    leanTo_ = std::uniform_real_distribution<float>(-leanDegrees, leanDegrees)(luck_);
  }
  return tilt_ + engine::Lerp(wobbleFrom_, wobbleTo_, t * t * (3.f - 2.f * t)) + lean();
}

float HumanHand::lean() const {
  float t = leanSeconds > 0.f ? std::clamp(leanTime_ / leanSeconds, 0.f, 1.f) : 1.f;
  float degrees = engine::Lerp(leanFrom_, leanTo_, t * t * (3.f - 2.f * t));
  return std::sin(degrees * engine::kDeg2Rad);
}

void HumanHand::Tap(const std::string& button) {
  taps_.push_back({clock_ + reactionSeconds, button});
}

std::vector<std::string> HumanHand::Due() {
  std::vector<std::string> due;
  while (!taps_.empty() && taps_.front().due <= clock_ + 1e-5f) {
    due.push_back(std::move(taps_.front().button));
    taps_.pop_front();
  }
  return due;
}

}  // namespace app
