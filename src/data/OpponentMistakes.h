#pragma once
// How much of a beginner's mistakes (see vehicle::AIDriver::mistakes) the computer drivers make
// in a race of a difficulty: the most at difficulty 1, fewer as the difficulty rises. The race
// sets it on every opponent's driver when it spawns the field.

namespace game {

float OpponentMistakes(int difficulty);

}  // namespace game
