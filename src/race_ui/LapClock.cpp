/*
 * Times laps by holding the start of the current one; EndLap closes a lap for both Seen and Finish
 * and starts the next at the same instant.
 */
#include "race_ui/LapClock.h"

namespace game {

void LapClock::Start(double now) {
  *this = LapClock();
  start_ = now;
}

void LapClock::Seen(int lapsDone, double now) {
  // Once Finish has closed the last lap, later calls change nothing.
  if (!started() || finished_) return;
  while (laps_ < lapsDone) EndLap(now);
}

void LapClock::Finish(double now) {
  if (!started() || finished_) return;
  EndLap(now);
  finished_ = true;
}

void LapClock::EndLap(double now) {
  last_ = static_cast<float>(now - start_);
  if (best_ < 0.f || last_ < best_) best_ = last_;
  ++laps_;
  start_ = now;
}

float LapClock::Current(double now) const {
  if (finished_) return last_;
  return started() ? static_cast<float>(now - start_) : 0.f;
}

}  // namespace game
