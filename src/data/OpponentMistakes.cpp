#include "data/OpponentMistakes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// By difficulty 1 to 20, for each choice. Difficulty picks the opponents' cars too, and the pools
// run ahead of the cars a career's coins buy at some difficulties and behind them at others, so
// the slack is not even. Normal is fitted so that a person (the virtual player's `human` mode) in
// the car a player who buys as soon as they can holds wins about two races in three; Easy the
// same for a novice, Hard for an expert and the flawless player. Fitted with the balance lab
// (docs/balance.md); fit it again when the catalog, the pools or the driving change.
constexpr std::array<std::array<float, 20>, 3> kSlack = {{
    // Easy
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
     1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    // Normal
    {0.8f, 0.2f, 0.9f, 0.5f, 0.5f, 0.2f, 0.2f, 0.1f, 0.0f, 0.0f,
     0.0f, 0.3f, 0.0f, 0.7f, 0.6f, 0.5f, 0.1f, 0.2f, 0.4f, 0.1f},
    // Hard
    {0.8f, 0.2f, 0.9f, 0.5f, 0.5f, 0.2f, 0.2f, 0.1f, 0.0f, 0.0f,
     0.0f, 0.3f, 0.0f, 0.7f, 0.6f, 0.5f, 0.1f, 0.2f, 0.4f, 0.1f},
}};

constexpr float kMostSlack = 3.f;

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

float OpponentSlack(int difficulty, Difficulty choice) {
  int d = std::clamp(difficulty, 1, 20);
  return kSlack[static_cast<std::size_t>(choice)][static_cast<std::size_t>(d - 1)];
}

OpponentSkill SkillForSlack(float slack) {
  slack = std::clamp(slack, 0.f, kMostSlack);
  OpponentSkill s;
  s.mistakes = std::min(slack, 1.f);
  float beyond = std::max(slack - 1.f, 0.f) / (kMostSlack - 1.f);
  s.cornerShare = 0.75f - 0.15f * beyond;
  s.pace = 1.f - 0.2f * beyond;
  return s;
}

OpponentSkill OpponentSkillAt(int difficulty, Difficulty choice) {
  return SkillForSlack(OpponentSlack(difficulty, choice));
}

}  // namespace game
