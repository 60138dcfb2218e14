#pragma once
// A track scene in race shape for the benchmarks: a quick race of the catalog level on that
// track with the most opponents, started as the game starts one (the race hand-off keys, then
// the scene), the player's car on the virtual player and the opponents on their AI drivers.

#include <vector>

namespace engine {
class Engine;
}
namespace vehicle {
class AIDriver;
}

namespace bench {

// Registers the game's scenes and resources and the virtual player, as the game does at start.
void PrepareContent(engine::Engine& engine);
// Starts the race on "Track<number>" (loaded at once). Its cars are spawned in its first frame.
void StartRace(engine::Engine& engine, int number);
// The race's AI drivers, once its cars are on the grid (empty before its first frame).
std::vector<vehicle::AIDriver*> Drivers();
// Whether every car of the race has finished.
bool RaceFinished();

}  // namespace bench
