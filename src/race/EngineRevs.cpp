#include "race/EngineRevs.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kClutchSpeed = 2.5f;    // m/s: below it the clutch slips
constexpr float kFreeRevShare = 0.25f;  // how much further the throttle revs an engine that stands
constexpr float kLaunchShare = 0.3f;    // the revs the throttle holds while the clutch bites
constexpr float kRiseRpmPerSecond = 9000.f, kFallRpmPerSecond = 6000.f;
}  // namespace

float EngineRevs::GearTop(int g) const {
  // Low gears are short and high gears long, as in a road car's box.
  return std::pow(static_cast<float>(g) / std::max(1, voice_.gears), 0.75f) * 1.02f;
}

float EngineRevs::TargetRpm(float speed, float topSpeed, float throttle, int* gear) const {
  if (!std::isfinite(speed)) speed = 0.f;
  if (!std::isfinite(topSpeed)) topSpeed = 1.f;
  throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.f, 1.f) : 0.f;
  float share = std::min(std::fabs(speed) / std::max(topSpeed, 1.f), 1.05f);
  int g = 1;
  while (g < voice_.gears && share > GearTop(g)) ++g;
  if (gear) *gear = g;
  float span = voice_.redlineRpm - voice_.idleRpm;
  float rpm = voice_.redlineRpm * share / GearTop(g);
  // The clutch slips at walking pace, so the throttle holds the revs up above what the speed
  // gives: most when the car stands, a little less once it rolls.
  float slipping = std::clamp(1.f - std::fabs(speed) / kClutchSpeed, 0.f, 1.f);
  rpm = std::max(rpm, voice_.idleRpm + span * throttle * (kLaunchShare + kFreeRevShare * slipping));
  return std::clamp(rpm, voice_.idleRpm, voice_.redlineRpm);
}

float EngineRevs::Update(float speed, float topSpeed, float throttle, float seconds) {
  float target = TargetRpm(speed, topSpeed, throttle, &gear_);
  float dt = std::max(seconds, 0.f);
  rpm_ = target > rpm_ ? std::min(target, rpm_ + kRiseRpmPerSecond * dt)
                       : std::max(target, rpm_ - kFallRpmPerSecond * dt);
  return rpm_;
}

}  // namespace game
