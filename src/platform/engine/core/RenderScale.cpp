#include "platform/engine/core/RenderScale.h"

#include <cmath>
#include <cstddef>

namespace engine {

namespace {
constexpr float kMissSeconds = 1.f;   // over budget this long: one step down
constexpr float kRoomSeconds = 2.f;   // this long with room: one step up
constexpr float kRoomShare = 0.8f;    // room: the larger scene's estimated cost within this share
}  // namespace

void RenderScale::Set(float scale) {
  automatic_ = false;
  int best = 0;
  for (std::size_t i = 1; i < kSteps.size(); ++i)
    if (std::fabs(kSteps[i] - scale) < std::fabs(kSteps[static_cast<std::size_t>(best)] - scale))
      best = static_cast<int>(i);
  step_ = best;
  missed_ = roomy_ = 0;
}

void RenderScale::SetAutomatic(bool on) {
  automatic_ = on;
  missed_ = roomy_ = 0;
}

void RenderScale::Move(int by) {
  int next = step_ + by;
  if (next >= 0 && next < static_cast<int>(kSteps.size())) step_ = next;
  missed_ = roomy_ = 0;
}

void RenderScale::ReportFrame(float workSeconds, float budgetSeconds) {
  if (!automatic_ || !(budgetSeconds > 0) || !(workSeconds >= 0)) return;
  // A frame far beyond its budget (a load, a stall) says nothing about the scene's cost.
  if (workSeconds > 0.25f) return;
  const float frame = std::fmax(workSeconds, budgetSeconds);
  if (workSeconds > budgetSeconds) {
    roomy_ = 0;
    if ((missed_ += frame) >= kMissSeconds) Move(+1);
    return;
  }
  missed_ = 0;
  if (step_ == 0) return;
  // Nearly all of a frame's cost is per pixel: the next larger scene costs about its area.
  float larger = kSteps[static_cast<std::size_t>(step_ - 1)] / value();
  if (workSeconds * larger * larger <= kRoomShare * budgetSeconds) {
    if ((roomy_ += frame) >= kRoomSeconds) Move(-1);
  } else {
    roomy_ = 0;
  }
}

}  // namespace engine
