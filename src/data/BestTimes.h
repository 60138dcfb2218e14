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
  // Store the time when it beats the best; true when it did (a new best).
  static bool RecordWin(int levelIndex, std::int32_t milliseconds);
  static bool RecordLap(int levelIndex, std::int32_t milliseconds);
};

}  // namespace game
