#pragma once
// One race of a catalog level as the game runs it, for the balance lab: the track scene loaded
// with the race hand-off keys written as `--race` writes them, the race's own start-up (grid,
// opponents, their settings and mistakes), and the virtual player of the `autopilot` command on
// the player's car, until the player and the next car home have finished.

#include <cstdint>
#include <limits>
#include <string>

#include "balance/LabRace.h"

namespace lab {

// The slack that leaves the opponents as the race sets them.
inline constexpr float kGameSlack = std::numeric_limits<float>::quiet_NaN();

struct GameRaceSetup {
  int level = 0;      // catalog level index
  int playerCar = 0;  // catalog id of the player's car
  std::uint64_t seed = 1;
  float mistakes = -1.f;              // the opponents' mistakes; below 0, what the race gives them
  float slack = kGameSlack;           // the opponents' slack (game::SkillForSlack); NaN, what the race gives
  std::string skill = "on";           // the virtual player's mode, as the autopilot command takes it
  std::string difficulty = "normal";  // the player's difficulty choice, as stored
  float timeLimit = 900.f;
};

// Times are seconds from the start lights' release. Creates and destroys an engine of its own.
RaceRun RunGameRace(const GameRaceSetup& setup);

}  // namespace lab
