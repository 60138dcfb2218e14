#pragma once
// How much of a beginner's mistakes (see vehicle::AIDriver::mistakes) the computer drivers make
// in a race of a difficulty: a beginner's field at difficulty 1, drivers who hardly slip at the
// top. The race sets it on every opponent's driver when it spawns the field; difficulties below 1
// count as 1 and above 20 as 20.

namespace game {

float OpponentMistakes(int difficulty);

}  // namespace game
