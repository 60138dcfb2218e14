#pragma once
// Where a race is, as one value. RaceManager writes it, in one place (RaceManager::SetPhase); the
// race display, the race's sounds and the recovery watch read it.
//
//   Grid      the cars are on the grid, input off, the lights not begun (the scene's first frame)
//   Lights    the start lamps count down (RaceManager::StartLights, from the display's first run)
//   Racing    the field is released (RaceManager::EnableAllCars): the laps and the watch run
//   Finished  the player's car completed its last lap (RaceManager::RaceComplete); the race runs
//             on behind the result panel
//   Paused    the pause panel is up (RaceManager::Pause, time scale 0); Resume returns to the
//             phase it paused

#include <cstdint>

namespace game {

enum class RacePhase : std::int32_t { Grid, Lights, Racing, Finished, Paused };

}  // namespace game
