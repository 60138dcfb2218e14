#include "race/EngineRevs.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kClutchSpeed = 2.5f;   // m/s: below it the clutch slips
constexpr float kFreeRevShare = 0.55f; // how far the throttle revs an engine that stands
constexpr float kRiseRpmPerSecond = 9000.f, kFallRpmPerSecond = 6000.f;
}  // namespace

float EngineRevs::GearTop(int g) const {
  // Low gears are short and high gears long, as in a road car's box.
  return std::pow(static_cast<float>(g) / std::max(1, voice_.gears), 0.75f) * 1.02f;
}

float EngineRevs::TargetRpm(float speed, float topSpeed, float throttle, int* gear) const {
  float share = std::min(std::fabs(speed) / std::max(topSpeed, 1.f), 1.05f);
  throttle = std::clamp(throttle, 0.f, 1.f);
  int g = 1;
  while (g < voice_.gears && share > GearTop(g)) ++g;
  if (gear) *gear = g;
  float span = voice_.redlineRpm - voice_.idleRpm;
  float rpm = voice_.redlineRpm * share / GearTop(g);
  // At walking pace the clutch slips: the engine runs at idle, or higher with the throttle.
  float slipping = std::clamp(1.f - std::fabs(speed) / kClutchSpeed, 0.f, 1.f);
  float freeRevs = voice_.idleRpm + span * kFreeRevShare * throttle;
  rpm = std::max(rpm, freeRevs * slipping + voice_.idleRpm * (1.f - slipping));
  return std::clamp(rpm, voice_.idleRpm, voice_.redlineRpm);
}

float EngineRevs::Update(float speed, float topSpeed, float throttle, float seconds) {
  float target = TargetRpm(speed, topSpeed, throttle, &gear_);
  float dt = std::max(seconds, 0.f);
  rpm_ = target > rpm_ ? std::min(target, rpm_ + kRiseRpmPerSecond * dt) : std::max(target, rpm_ - kFallRpmPerSecond * dt);
  return rpm_;
}

}  // namespace game
