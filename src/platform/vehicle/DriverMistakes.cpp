#include "platform/vehicle/DriverMistakes.h"

#include <algorithm>

#include "platform/engine/core/GameTime.h"

namespace vehicle {

namespace {

constexpr float kStep = engine::Clock::kStepSeconds;
constexpr float kReaction = 0.3f;        // seconds a beginner is late off the line, at least...
constexpr float kReactionSpread = 0.9f;  // ...and up to this much more
constexpr float kLaunch = 2.f;           // seconds a beginner takes to floor the pedal
constexpr float kCaution = 0.45f;        // share of corner grip a beginner leaves unused
constexpr float kSlipChance = 0.6f;      // chance per braking zone that a beginner gets it wrong
constexpr float kSlipLength = 90.f;      // metres of route a slip lasts
constexpr float kOverrun = 0.25f;        // a beginner brakes for a corner this much too fast...
constexpr float kGatherUp = 0.4f;        // ...and is this much too slow on the way out
constexpr float kWideLine = 3.f;         // metres to the outside on a beginner's wide line
constexpr float kWideSlower = 0.15f;     // and the speed given up for it

}  // namespace

void DriverMistakes::Reset(float amount, std::uint32_t seed) {
  *this = DriverMistakes{};
  amount_ = std::clamp(amount, 0.f, 1.f);
  state_ = seed ? seed : 1u;
  holdFor_ = amount_ * (kReaction + kReactionSpread * Luck());
}

float DriverMistakes::Luck() {
  // xorshift32: small, and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float DriverMistakes::CornerCaution() const {
  return 1.f - kCaution * amount_;
}

DriverMistakes::Slip DriverMistakes::StartSlip() {
  Slip s;
  raced_ += kStep;
  if (raced_ <= holdFor_) {
    s.gasCap = 0.f;
  } else if (amount_ > 0.f) {
    s.gasCap = std::min(1.f, 0.4f + (raced_ - holdFor_) / (kLaunch * amount_));
  }
  return s;
}

void DriverMistakes::MaybeSlip(float driven) {
  if (driven < slipFrom_ + kSlipLength) return;
  kind_ = Kind::None;
  if (Luck() >= amount_ * kSlipChance) return;
  kind_ = Luck() < 0.5f ? Kind::LateBraking : Kind::WideLine;
  wideSide_ = Luck() < 0.5f ? -1.f : 1.f;
  slipFrom_ = driven;
  ++slips_;
}

DriverMistakes::Slip DriverMistakes::Step(float speed, float targetSpeed, float driven) {
  Slip s = StartSlip();
  if (amount_ <= 0.f) return s;
  bool braking = targetSpeed < speed - 2.f;
  if (braking && !braking_) MaybeSlip(driven);
  braking_ = braking;
  float into = driven - slipFrom_;
  if (into >= kSlipLength) kind_ = Kind::None;
  if (kind_ == Kind::LateBraking)
    s.speedScale = into < kSlipLength * 0.5f ? 1.f + kOverrun * amount_ : 1.f - kGatherUp * amount_;
  if (kind_ == Kind::WideLine) {
    s.wide = wideSide_ * kWideLine * amount_;
    s.speedScale = 1.f - kWideSlower * amount_;
  }
  return s;
}

}  // namespace vehicle
