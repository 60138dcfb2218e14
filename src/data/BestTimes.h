#pragma once
// The player's own best times, per catalog level: the fastest won race and the fastest lap, in
// milliseconds (a race time as data/RaceTime.h says), each under its own key ("Best_RaceMs_Level4",
// "Best_LapMs_Level4", in ProfileKeys.h). A race time is stored when a race is won faster than the best; a
// lap when it beats the best lap, won race or not. A stored value that is not a positive whole number reads
// as no time.

#include <cstdint>
#include <optional>

namespace game {

class BestTimes {
 public:
  static std::optional<std::int32_t> BestRace(int levelIndex);
  static std::optional<std::int32_t> BestLap(int levelIndex);
  // Whether `milliseconds` (a positive time) beats the stored best, reading the store only.
  static bool BeatsRace(int levelIndex, std::int32_t milliseconds);
  static bool BeatsLap(int levelIndex, std::int32_t milliseconds);
  // The writes of a new best, made inside the change that keeps it (Career::FinishRace).
  static void WriteRace(int levelIndex, std::int32_t milliseconds);
  static void WriteLap(int levelIndex, std::int32_t milliseconds);
  // Store the time when it beats the best; true when it did and the store kept it (a refused
  // write is no new best).
  static bool RecordWin(int levelIndex, std::int32_t milliseconds);
  static bool RecordLap(int levelIndex, std::int32_t milliseconds);
};

}  // namespace game
