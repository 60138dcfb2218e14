/*
 * Turns the command line into a LabOptions in one pass, stopping at the first error. Bare words
 * choose the mode, three switches and help stand alone, and anything else is taken as an option
 * with a value in the next argument. Text is parsed strictly and checked against each option's
 * limits, but fields may already have been written when a value is refused, so the options are
 * usable only after an empty error message.
 */
#include "balance/LabOptions.h"

#include <charconv>
#include <string_view>

#include "data/OpponentMistakes.h"

namespace lab {

namespace {

template <class T>
bool Number(std::string_view text, T& value) {
  // Leftover characters fail the parse, so "12x" is refused although 12 has been stored by then;
  // empty text fails too.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool Levels(std::string_view text, LabOptions& o) {
  auto dash = text.find('-');
  // A single number sets both ends: "7" means levels 7 to 7.
  if (dash == std::string_view::npos) return Number(text, o.firstLevel) && Number(text, o.lastLevel);
  return Number(text.substr(0, dash), o.firstLevel) && Number(text.substr(dash + 1), o.lastLevel);
}

// Empty text succeeds with an empty list, and a trailing comma is accepted, so callers check the
// count themselves.
bool Values(std::string_view text, std::vector<float>& out, float most, float least = 0.f) {
  out.clear();
  while (!text.empty()) {
    auto comma = text.find(',');
    float m = 0.f;
    if (!Number(text.substr(0, comma), m) || m < least || m > most) return false;
    out.push_back(m);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return true;
}

bool Mistakes(std::string_view text, std::vector<float>& out) {
  return Values(text, out, 1.f) && out.size() == 20;
}

}  // namespace

// Reads the value of one option; false when it is bad. `known` is false for an unknown option.
bool ReadOption(std::string_view arg, std::string_view value, LabOptions& o, bool& known) {
  known = true;
  if (arg == "--seeds") return Number(value, o.seeds) && o.seeds > 0;
  if (arg == "--workers") return Number(value, o.workers) && o.workers > 0;
  if (arg == "--laps") return Number(value, o.laps) && o.laps > 0;
  if (arg == "--mistakes") return Number(value, o.mistakes) && o.mistakes >= 0.f && o.mistakes <= 1.f;
  if (arg == "--levels")
    return Levels(value, o) && o.firstLevel >= 0 && o.lastLevel <= 49 && o.firstLevel <= o.lastLevel;
  // The comma operator stores the value first and then yields the check as the result; the text
  // options below work the same way.
  if (arg == "--out") return o.out = value, !value.empty();
  if (arg == "--opponent-mistakes") return Mistakes(value, o.opponentMistakes);
  // One value serves every level, 50 give one a level; other counts are refused, including none.
  if (arg == "--slack")
    return Values(value, o.slack, game::kMostSlack, game::kLeastSlack) &&
           (o.slack.size() == 1 || o.slack.size() == 50);
  if (arg == "--slack-range") {
    // FROM-TO, or FROM..TO for a range that starts below 0.
    auto dots = value.find("..");
    // "0-5" is cut at the dash, while "-2..3" is cut at the dots, which keeps its minus sign with
    // the number. "-2-3" fails, because the first dash leaves nothing before it.
    auto cut = dots != std::string_view::npos ? dots : value.find('-');
    std::size_t skip = dots != std::string_view::npos ? 2 : 1;
    return cut != std::string_view::npos && Number(value.substr(0, cut), o.slackFrom) &&
           Number(value.substr(cut + skip), o.slackTo) && o.slackFrom >= game::kLeastSlack &&
           o.slackTo <= game::kMostSlack && o.slackFrom <= o.slackTo;
  }
  if (arg == "--skill")
    return o.skill = value, value == "on" || value == "human" || value == "novice" || value == "expert";
  if (arg == "--difficulty")
    return o.difficulty = value, value == "easy" || value == "normal" || value == "hard";
  if (arg == "--economy") return o.economy = value, value == "buyer" || value == "saver";
  known = false;
  return false;
}

std::string ParseOptions(int argc, char** argv, LabOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--stand-in") {
      o.standIn = true;
    } else if (arg == "--below") {
      o.below = true;
    } else if (arg == "career" || arg == "careers" || arg == "targets" || arg == "pace" || arg == "health" ||
               arg == "fit") {
      o.mode = arg;
    } else {
      // Takes the next argument whatever it looks like. An option that comes last gets an empty
      // value, so a closing "--seeds" is reported as a bad value.
      std::string_view value = i + 1 < argc ? argv[++i] : "";
      bool known = false;
      if (!ReadOption(arg, value, o, known))
        return known ? "bad value for " + std::string(arg) + ": \"" + std::string(value) + "\""
                     : "unknown option " + std::string(arg);
    }
  }
  return {};
}

}  // namespace lab
