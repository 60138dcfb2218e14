#pragma once
// How the computer drivers of a race drive, from the catalog level raced (index 0 to 49) and the
// player's difficulty choice in the settings (Easy, Normal, Hard). One number, the slack, says
// how far a field falls short of flawless: up to 1 it is the share of a beginner's mistakes they
// make (see vehicle::AIDriver::mistakes); from 1 to 6 they make all of them and also take
// corners on less of their grip (cornerShare from 0.75 down to 0.375) and drive on less of the
// gas (pace from 1 down to 0.5), evenly; from 6 to 10 the gas alone falls further, to 0.3. Below
// 0 a field is faster than flawless: to -3 its cars get more of their engine, pull and top speed,
// 10 % a unit (vehicle::AIDriver::power), and from -3 to -6 also more tyre grip, 10 % a unit
// (vehicle::AIDriver::grip), which their drivers plan their corners on (taking a larger share of
// the grip they have was tried and slid wide). Every opponent of a race gets the same. The race sets it on
// every opponent's driver when it spawns the field; indices outside the catalog count as its nearest level.
// (The level's difficulty picks the opponents' cars; the slack is fitted level by level, since levels of one
// difficulty differ in track, laps, field and the car a player holds.)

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
  float power = 1.f;          // vehicle::AIDriver::power
  float grip = 1.f;           // vehicle::AIDriver::grip
};

// The slack the game gives a field (kLeastSlack to kMostSlack), and what a slack means for a driver.
inline constexpr int kSlackLevels = 50;
inline constexpr float kLeastSlack = -6.f;
inline constexpr float kMostSlack = 10.f;
float OpponentSlack(int level, Difficulty choice);
OpponentSkill SkillForSlack(float slack);
OpponentSkill OpponentSkillAt(int level, Difficulty choice);

}  // namespace game
