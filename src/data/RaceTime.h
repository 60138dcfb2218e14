#pragma once
// What a race time is, and the one way the game writes one.
//
// A race time is the time the race display's timer shows: the physics steps (20 ms each) since
// the race scene's first run, so it counts the 4 s of start lights as the timer does. The stored
// best race ("Best_RaceMs_LevelN"), the leaderboard, level selection's BEST, the share line and
// the win panel all give that same time. Lap times run from the release (the first lap) or the
// lap before.
//
// Written as minutes (not wrapped at the hour), seconds and, where there is room, hundredths:
// "01:17.94", or "01:17" on the race display and in the share line. Digits are cut, never
// rounded, as a stopwatch reads, so the short form is always the long form without its end.

#include <cstdint>
#include <string>

namespace game {

enum class RaceTimeDigits { Seconds, Hundredths };

// `milliseconds` as "MM:SS.hh" or "MM:SS"; a negative time reads as 0.
std::string FormatRaceTime(std::int64_t milliseconds, RaceTimeDigits digits = RaceTimeDigits::Hundredths);

}  // namespace game
