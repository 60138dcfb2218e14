#include "data/OpponentMistakes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// By catalog level, for each choice. The level's difficulty picks the opponents' cars, and the
// pools run ahead of the cars a career's coins buy at some levels and behind them at others (the
// buyer holds car 5 from about LEVEL 27 to LEVEL 48 against pools up to car 9), so the slack is
// not even. Normal is fitted so that a person (the virtual player's `human` mode) in the car a
// player who buys as soon as they can holds wins about three races in five, and seldom loses one
// eight times running; Easy so that a novice finishes the career, Hard so that the flawless player
// wins about three in five (below 0 where a field on its cars' settings loses to it). Fitted with the balance
// lab (docs/balance.md); fit it again when the catalog, the pools or the driving change.
// clang-format off
constexpr std::array<std::array<float, kSlackLevels>, 3> kSlack = {{
    // Easy
    {
        3.000f, 5.250f, 3.000f, 5.250f, 3.000f, 4.500f, 4.750f, 3.500f, 4.250f, 5.750f,  // 1 to 10
        6.000f, 3.750f, 6.000f, 4.000f, 4.500f, 6.000f, 6.000f, 6.000f, 3.250f, 5.750f,  // 11 to 20
        3.500f, 6.000f, 6.000f, 4.000f, 6.000f, 6.000f, 6.000f, 4.250f, 6.000f, 6.000f,  // 21 to 30
        6.000f, 3.750f, 5.500f, 5.750f, 6.000f, 6.000f, 6.000f, 6.000f, 5.250f, 6.000f,  // 31 to 40
        6.000f, 5.250f, 4.750f, 6.000f, 6.000f, 6.000f, 6.000f, 6.000f, 6.000f, 6.000f,  // 41 to 50
    },
    // Normal
    {
        0.4375f,  0.75f,    0.9375f,  2.0f,     0.75f,    1.375f,   1.4375f,  0.75f,    0.8125f,  1.0f,      // 1 to 10
        1.5f,     0.75f,    0.75f,    0.625f,   0.6875f,  0.8125f,  0.6875f,  0.875f,   0.6875f,  0.75f,     // 11 to 20
        0.6875f,  0.75f,    0.8125f,  0.6875f,  0.75f,    0.875f,   2.375f,   0.875f,   0.75f,    1.875f,    // 21 to 30
        2.875f,   0.6875f,  3.375f,   2.5f,     2.0f,     3.25f,    1.5625f,  1.8125f,  2.25f,    2.8125f,   // 31 to 40
        2.75f,    2.0f,     2.125f,   4.03125f, 3.625f,   4.125f,   3.25f,    4.25f,    0.9375f,  1.0f,      // 41 to 50
    },
    // Hard
    {
        -1.3125f, -0.6875f, 0.5f,     0.375f,   0.3125f,  0.375f,   0.5f,     -0.25f,   -3.0625f, 0.125f,    // 1 to 10
        0.25f,    -1.3125f, -3.625f,  -3.125f,  0.0f,     -3.375f,  -3.9375f, -3.625f,  -0.25f,   -3.625f,   // 11 to 20
        -0.25f,   -3.8125f, -3.375f,  -3.0625f, -4.3125f, -3.5f,    0.1875f,  0.125f,   -3.375f,  0.4375f,   // 21 to 30
        0.5f,     -2.125f,  0.5f,     0.5f,     0.4375f,  0.5f,     0.125f,   -1.375f,  0.375f,   0.4375f,   // 31 to 40
        0.5f,     0.5625f,  0.6875f,  0.625f,   0.59375f, 0.6875f,  0.8125f,  0.75f,    0.09375f, 0.3125f,   // 41 to 50
    },
}};
// clang-format on

}  // namespace

const char* DifficultyName(Difficulty choice) {
  switch (choice) {
    case Difficulty::Easy:
      return "easy";
    case Difficulty::Hard:
      return "hard";
    case Difficulty::Normal:
      break;
  }
  return "normal";
}

bool ParseDifficulty(std::string_view text, Difficulty& choice) {
  for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
    if (text == DifficultyName(d)) return choice = d, true;
  return false;
}

float OpponentSlack(int level, Difficulty choice) {
  int l = std::clamp(level, 0, kSlackLevels - 1);
  return kSlack[static_cast<std::size_t>(choice)][static_cast<std::size_t>(l)];
}

OpponentSkill SkillForSlack(float slack) {
  slack = std::clamp(slack, kLeastSlack, kMostSlack);
  OpponentSkill s;
  s.power = 1.f + 0.1f * std::clamp(-slack, 0.f, 3.f);
  s.grip = 1.f + 0.1f * std::max(-3.f - slack, 0.f);
  s.mistakes = std::clamp(slack, 0.f, 1.f);
  float beyond = std::clamp(slack - 1.f, 0.f, 5.f);
  s.cornerShare = 0.75f - 0.075f * beyond;
  s.pace = 1.f - 0.1f * beyond - 0.05f * std::max(slack - 6.f, 0.f);
  return s;
}

OpponentSkill OpponentSkillAt(int level, Difficulty choice) {
  return SkillForSlack(OpponentSlack(level, choice));
}

}  // namespace game
