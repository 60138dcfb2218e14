#pragma once
// Keeps the window's loop at most at a frame rate, so a scene at rest does not spin the processor
// where vsync does not hold the loop (software rendering, virtual displays).

#include <chrono>
#include <thread>

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(int maxFps)
      : period_(maxFps > 0 ? std::chrono::nanoseconds(1'000'000'000 / maxFps) : Clock::duration::zero()) {}

  // Sleeps until the next frame is due. A frame that ran late starts a new schedule rather than
  // being caught up with a burst.
  void Wait() {
    if (period_ == Clock::duration::zero()) return;
    next_ += period_;
    auto now = Clock::now();
    if (next_ < now - period_ || next_ > now + period_ * 2)
      next_ = now;
    else
      std::this_thread::sleep_until(next_);
  }

 private:
  Clock::duration period_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace app
