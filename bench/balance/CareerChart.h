#pragma once
// A small PNG chart of the career's win rate by level.

#include <filesystem>
#include <string>
#include <vector>

namespace lab {

// One bar a level (`rates` from 0 to 1, the first for level index `firstLevel`): green where a
// level's win rate is within the band (by default won on at least half of the seeds and lost on
// at least a tenth), amber above it (a walkover; LEVEL 1 never counts as one), red below it.
// Faint lines every 10 %, stronger ones at the band's ends (rounded to 10 %). An error message,
// or empty.
std::string WriteWinRateChart(const std::vector<float>& rates, int firstLevel,
                              const std::filesystem::path& file, float low = 0.5f, float high = 0.9f);

}  // namespace lab
