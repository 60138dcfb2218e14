#pragma once
// The share of the window's pixels the 3D scene is drawn at (the HUD is always drawn at full
// size): one of `kSteps`, fixed or `automatic`. Automatic starts where it is, steps down after a
// second in which frames mostly missed their budget and back up after two seconds in which the
// larger scene would have fitted with room.

#include <array>

namespace engine {

class RenderScale {
 public:
  static constexpr std::array<float, 4> kSteps = {1.f, 0.85f, 0.7f, 0.5f};

  // The nearest step to `scale`; turns automatic off.
  void Set(float scale);
  void SetAutomatic(bool on);
  bool automatic() const { return automatic_; }
  float value() const { return kSteps[static_cast<std::size_t>(step_)]; }

  // One frame's own work (its drawing, without the wait for the frame cap) against the frame's
  // budget. Moves an automatic scale; a fixed one stays.
  void ReportFrame(float workSeconds, float budgetSeconds);

 private:
  void Move(int by);

  int step_ = 0;
  bool automatic_ = false;
  // This second's frames so far: their time, and the time of those over budget and with room.
  float window_ = 0, missed_ = 0, roomy_ = 0;
  int roomWindows_ = 0;  // seconds in a row with room
};

}  // namespace engine
