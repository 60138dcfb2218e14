/*
 * Turns a time in milliseconds into the text shown to the player, using whole-number division so
 * that digits are cut.
 */
#include "data/RaceTime.h"

#include <cstdio>

namespace game {

std::string FormatRaceTime(std::int64_t milliseconds, RaceTimeDigits digits) {
  const long long ms = milliseconds > 0 ? static_cast<long long>(milliseconds) : 0;
  // 77949 ms gives 7794 hundredths: 1 minute, 77 % 60 = 17 seconds and 94 left over, "01:17.94".
  const long long hundredths = ms / 10;
  const long long minutes = hundredths / 6000;
  const long long seconds = hundredths / 100 % 60;
  char text[48];
  if (digits == RaceTimeDigits::Seconds)
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld.%02lld", minutes, seconds, hundredths % 100);
  return text;
}

}  // namespace game
