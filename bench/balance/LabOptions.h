#pragma once
// The lab's command line.

#include <string>
#include <vector>

namespace lab {

struct LabOptions {
  std::string mode = "career";  // career, careers, targets, pace, health or fit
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
  // The game's race: the virtual player's mode ("on", "human", "novice", "expert") and the
  // player's difficulty choice ("easy", "normal", "hard") the opponents drive by.
  std::string skill = "on";
  std::string difficulty = "normal";
  // The opponents' slack (-6..10), one for every level or one a level (50), in place of the
  // game's own; empty for the game's. See game::SkillForSlack.
  std::vector<float> slack;
  // fit: the slack it tries, from and to (steps of 0.25).
  float slackFrom = 0.f, slackTo = 5.f;
  // fit --below: the slack tried is the game's own for the level less each step of the range.
  bool below = false;
  // careers: "buyer" buys the best car as soon as the coins allow it; "saver" holds the best car
  // every coin paid so far could buy.
  std::string economy = "buyer";
  bool help = false;
};

inline constexpr const char* kUsage =
    "usage: balance_lab [career|careers|targets|pace|health|fit] [--seeds N] [--workers N] [--laps N]\n"
    "                   [--mistakes M] [--levels FIRST-LAST] [--out DIR] [--opponent-mistakes M1,...,M20]\n"
    "                   [--stand-in] [--skill on|human|novice|expert] [--difficulty easy|normal|hard]\n"
    "                   [--slack S|S1,...,S50] [--slack-range FROM-TO] [--below] [--economy buyer|saver]\n"
    "  career  every level raced by the player's stand-in on N seeds (default 20) in the best car\n"
    "          the career's coins have bought by then; a table, DIR/career.csv, DIR/career.png\n"
    "  careers the whole career once a seed, level after level as the menus race it (a loss pays 50,\n"
    "          every race the 100 of the rewarded video), each level raced until won; the win rate\n"
    "          of each level's first race and the races each career took; DIR/careers.csv and .png\n"
    "  targets careers at normal by `human`, at easy by `novice` and at hard by `on`, against the\n"
    "          targets; fails (1) when one is missed\n"
    "  pace    every catalog car alone for two laps of every track; DIR/pace.csv\n"
    "  health  a field of every model for N car-laps (default 100) of every track: rescues,\n"
    "          reversing and stalls\n"
    "  fit     every level on N seeds at opponents' mistakes 0, 0.1, ... 1: the win rates, and the\n"
    "          mistakes by difficulty that put the most levels in range; with --skill other than on,\n"
    "          at slack 0, 0.25, ... 5 in the buyer's car, and the slack by level\n"
    "  --stand-in  career and fit on the lab's own race, a flawless computer driver in the player's car\n"
    "  --opponent-mistakes  the opponents' mistakes (0..1) by difficulty 1 to 20 instead of the game's\n"
    "  --skill       the virtual player in the game's race (default on)\n"
    "  --difficulty  the player's difficulty choice the opponents drive by (default normal)\n"
    "  --slack       the opponents' slack (-6..10) for every level, or level by level (50 values),\n"
    "                instead of the game's\n"
    "  --slack-range FROM-TO  fit: the slack tried (default 0-5, steps of 0.25; -6 to 10,\n"
    "                         FROM..TO for a range from below 0)\n"
    "  --below       fit: the range is taken off the game's own slack for each level\n";

// Fills `options`; an error message, or empty.
std::string ParseOptions(int argc, char** argv, LabOptions& options);

}  // namespace lab
