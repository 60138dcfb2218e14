// The one way the game writes a race time: cut, never rounded, minutes past the hour.

#include <gtest/gtest.h>

#include "data/RaceTime.h"

using game::FormatRaceTime;
using game::RaceTimeDigits;

TEST(RaceTime, WrittenAsAStopwatchReadsIt) {
  struct Case {
    long long ms;
    const char* hundredths;
    const char* seconds;
  } cases[] = {
      {0, "00:00.00", "00:00"},         {-20, "00:00.00", "00:00"},  // no time before the clock starts
      {59'995, "00:59.99", "00:59"},                                 // cut: never a minute not yet reached
      {77'940, "01:17.94", "01:17"},                                 // a LEVEL 1 win, lights included
      {82'400, "01:22.40", "01:22"},    {3'599'999, "59:59.99", "59:59"},
      {3'600'000, "60:00.00", "60:00"},  // an hour is not wrapped to 00:00
      {3'725'010, "62:05.01", "62:05"}, {6'000'000'000, "100000:00.00", "100000:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRaceTime(c.ms), c.hundredths) << c.ms;
    EXPECT_EQ(FormatRaceTime(c.ms, RaceTimeDigits::Seconds), c.seconds) << c.ms;
  }
}
