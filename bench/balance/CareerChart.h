#pragma once
// A small PNG chart of the career's win rate by level.

#include <filesystem>
#include <string>
#include <vector>

namespace lab {

// One bar a level (`rates` from 0 to 1, the first for level index `firstLevel`): green where a
// level is won on at least half of the seeds and lost on at least a tenth, amber where it is a
// walkover, red where it is won less than half the time. Faint lines every 10 %, stronger ones at
// 50 % and 90 %. An error message, or empty.
std::string WriteWinRateChart(const std::vector<float>& rates, int firstLevel,
                              const std::filesystem::path& file);

}  // namespace lab
