#pragma once
// How the menus write coins and prices: whole numbers with thousands grouped by commas
// (2500 shows as "2,500", -1200 as "-1,200").

#include <cstdint>
#include <string>

namespace game {

std::string FormatN0(std::int64_t value);

}  // namespace game
