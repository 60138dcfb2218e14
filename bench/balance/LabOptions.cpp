#include "balance/LabOptions.h"

#include <charconv>
#include <string_view>

namespace lab {

namespace {

template <class T>
bool Number(std::string_view text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool Levels(std::string_view text, LabOptions& o) {
  auto dash = text.find('-');
  if (dash == std::string_view::npos) return Number(text, o.firstLevel) && Number(text, o.lastLevel);
  return Number(text.substr(0, dash), o.firstLevel) && Number(text.substr(dash + 1), o.lastLevel);
}

}  // namespace

std::string ParseOptions(int argc, char** argv, LabOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "career" || arg == "pace" || arg == "health") {
      o.mode = arg;
      continue;
    }
    if (i + 1 >= argc) return "unknown argument or missing value: " + std::string(arg);
    std::string_view value = argv[++i];
    bool ok = arg == "--seeds"      ? Number(value, o.seeds) && o.seeds > 0
              : arg == "--workers"  ? Number(value, o.workers) && o.workers > 0
              : arg == "--laps"     ? Number(value, o.laps) && o.laps > 0
              : arg == "--mistakes" ? Number(value, o.mistakes) && o.mistakes <= 1.f
              : arg == "--levels"
                  ? Levels(value, o) && o.firstLevel >= 0 && o.lastLevel <= 49 && o.firstLevel <= o.lastLevel
              : arg == "--out" ? (o.out = value, !value.empty())
                               : false;
    if (!ok) return "bad value for " + std::string(arg) + ": " + std::string(value);
  }
  return {};
}

}  // namespace lab
