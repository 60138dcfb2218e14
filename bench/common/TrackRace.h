#pragma once
// A track scene in race shape for the benchmarks: the scene as the game loads it, with every car
// on its grid racing under an AI driver and the chase camera on one of them. Until the race
// itself lands, the grid is the track's showcase of 11 cars; with the race, its RaceManager
// spawns them and the same call only switches their input on.

#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace vehicle {
class AIDriver;
}

namespace bench {

// Registers the game's scenes and resources and makes the survivors, as the game does at start.
void PrepareContent(engine::Engine& engine);
// Loads "Track<number>" at once and lets every car on it race: input on, an AI driver on each.
std::vector<vehicle::AIDriver*> LoadRacingTrack(engine::Engine& engine, int number);

}  // namespace bench
