#pragma once
// The lab's command line.

#include <string>
#include <vector>

namespace lab {

struct LabOptions {
  std::string mode = "career";  // career, pace, health or fit
  int seeds = 20;
  int workers = 4;
  int laps = 100;               // health: car-laps a track
  float mistakes = -1.f;        // health: the opponents' mistakes; below 0, the most any level gives
  std::string out = "balance";  // folder for the CSV files and the chart
  int firstLevel = 0, lastLevel = 49;
  // Opponents' mistakes for difficulties 1 to 20 in place of the game's own, for tuning; empty
  // for the game's.
  std::vector<float> opponentMistakes;
  // Career and fit: the lab's own race with a flawless computer driver standing in for the
  // virtual player, instead of the game's race.
  bool standIn = false;
  bool help = false;
};

inline constexpr const char* kUsage =
    "usage: balance_lab [career|pace|health|fit] [--seeds N] [--workers N] [--laps N] [--mistakes M]\n"
    "                   [--levels FIRST-LAST] [--out DIR] [--opponent-mistakes M1,M2,...,M20]\n"
    "                   [--stand-in]\n"
    "  career  every level raced by the player's stand-in on N seeds (default 20) in the best car\n"
    "          the career's coins have bought by then; a table, DIR/career.csv, DIR/career.png\n"
    "  pace    every catalog car alone for two laps of every track; DIR/pace.csv\n"
    "  health  a field of every model for N car-laps (default 100) of every track: rescues,\n"
    "          reversing and stalls\n"
    "  fit     every level on N seeds at opponents' mistakes 0, 0.1, ... 1: the win rates, and the\n"
    "          mistakes by difficulty that put the most levels in range\n"
    "  --stand-in  career and fit on the lab's own race, a flawless computer driver in the player's car\n"
    "  --opponent-mistakes  the opponents' mistakes (0..1) by difficulty 1 to 20 instead of the game's\n";

// Fills `options`; an error message, or empty.
std::string ParseOptions(int argc, char** argv, LabOptions& options);

}  // namespace lab
