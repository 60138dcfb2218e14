#include "platform/engine/core/RenderScale.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/engine/core/Log.h"

namespace engine {

namespace {
constexpr float kWindowSeconds = 1.f;   // frames are judged a second at a time
constexpr float kMissShare = 0.5f;      // of a second spent in frames over budget: one step down
constexpr int kRoomWindows = 2;         // seconds in a row with room: one step up
constexpr float kRoomTimeShare = 0.9f;  // with room: nearly all of the second
constexpr float kRoomShare = 0.8f;      // room: the larger scene's estimated cost within this share
}  // namespace

void RenderScale::Set(float scale) {
  automatic_ = false;
  int best = 0;
  for (std::size_t i = 1; i < kSteps.size(); ++i)
    if (std::fabs(kSteps[i] - scale) < std::fabs(kSteps[static_cast<std::size_t>(best)] - scale))
      best = static_cast<int>(i);
  step_ = best;
  window_ = missed_ = roomy_ = 0;
  roomWindows_ = 0;
}

void RenderScale::SetAutomatic(bool on) {
  automatic_ = on;
  window_ = missed_ = roomy_ = 0;
  roomWindows_ = 0;
}

void RenderScale::Move(int by) {
  int next = step_ + by;
  if (next < 0 || next >= static_cast<int>(kSteps.size())) return;
  step_ = next;
  char line[48];
  std::snprintf(line, sizeof line, "render scale %.2f (auto)", static_cast<double>(value()));
  Log::Info(line);
}

// Judged a second at a time: a second in which frames over budget took half the time or more
// steps down at once; two seconds in a row in which nearly every frame had room for the next
// larger scene step up.
void RenderScale::ReportFrame(float workSeconds, float budgetSeconds) {
  if (!automatic_ || !(budgetSeconds > 0) || !(workSeconds >= 0)) return;
  // A frame far beyond its budget (a load, a stall) says nothing about the scene's cost.
  if (workSeconds > 0.25f) return;
  const float frame = std::fmax(workSeconds, budgetSeconds);
  window_ += frame;
  if (workSeconds > budgetSeconds) missed_ += frame;
  if (step_ > 0) {
    // Nearly all of a frame's cost is per pixel: the next larger scene costs about its area.
    float larger = kSteps[static_cast<std::size_t>(step_ - 1)] / value();
    if (workSeconds * larger * larger <= kRoomShare * budgetSeconds) roomy_ += frame;
  }
  if (window_ < kWindowSeconds) return;
  const bool missing = missed_ >= kMissShare * window_, room = roomy_ >= kRoomTimeShare * window_;
  window_ = missed_ = roomy_ = 0;
  if (missing) {
    roomWindows_ = 0;
    Move(+1);
  } else if (room && ++roomWindows_ >= kRoomWindows) {
    roomWindows_ = 0;
    Move(-1);
  } else if (!room) {
    roomWindows_ = 0;
  }
}

}  // namespace engine
