#pragma once
// How the computer drivers of a race drive, from the level's difficulty (1 to 20) and the
// player's difficulty choice in the settings (Easy, Normal, Hard). One number, the slack, says
// how far a field falls short of flawless: up to 1 it is the share of a beginner's mistakes they
// make (see vehicle::AIDriver::mistakes); from 1 to 3 they make all of them and also take
// corners on less of their grip (cornerShare from 0.75 down to 0.6) and drive on less of the gas
// (pace from 1 down to 0.8). Every opponent of a race gets the same. The race sets it on every
// opponent's driver when it spawns the field; difficulties below 1 count as 1 and above 20 as 20.

#include <string_view>

namespace game {

enum class Difficulty { Easy, Normal, Hard };

// "easy", "normal" or "hard"; ParseDifficulty takes those back and is false for anything else.
const char* DifficultyName(Difficulty choice);
bool ParseDifficulty(std::string_view text, Difficulty& choice);

struct OpponentSkill {
  float mistakes = 0.f;       // vehicle::AIDriver::mistakes
  float cornerShare = 0.75f;  // vehicle::AIDriver::cornerShare
  float pace = 1.f;           // vehicle::AIDriver::pace
};

// The slack the game gives a field (0 to 3), and what a slack means for a driver.
float OpponentSlack(int difficulty, Difficulty choice);
OpponentSkill SkillForSlack(float slack);
OpponentSkill OpponentSkillAt(int difficulty, Difficulty choice);

}  // namespace game
