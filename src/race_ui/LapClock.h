#pragma once
// The player's lap times on game time (a pause does not count): the first lap runs from the
// release at the start lights, each later one from the moment the one before it was completed.

namespace game {

class LapClock {
 public:
  // The cars are released at `now`.
  void Start(double now);
  // The player's car has completed `lapsDone` laps, as seen at `now`: each lap new since the
  // last call ends there.
  void Seen(int lapsDone, double now);
  // The last lap ends at `now`, the finish; the clock stands still from then on.
  void Finish(double now);

  bool started() const { return start_ >= 0.0; }
  bool finished() const { return finished_; }
  // Seconds into the lap being driven; after the finish, the last lap's time; 0 before the start.
  float Current(double now) const;
  // The fastest completed lap in seconds; -1 before the first lap is completed.
  float best() const { return best_; }
  int lapsDone() const { return laps_; }

 private:
  void EndLap(double now);

  double start_ = -1.0;  // when the lap being driven began
  int laps_ = 0;
  float best_ = -1.f;
  float last_ = 0.f;
  bool finished_ = false;
};

}  // namespace game
