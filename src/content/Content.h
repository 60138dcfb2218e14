#pragma once
// Everything the game loads by name, built in code: the scenes in build order and the resources.

#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers the scenes (0 "Menu", 1 to 8 "Track0" to "Track7") and every resource path, and hands
// the input the race's touch layout.
void RegisterAll(engine::Engine& engine);

// The components that live for the whole run, each on its own object kept across loads. The menu
// scene makes them first; starting in another scene (for developers) makes them before it.
void CreateSurvivors();

// Starts a race of catalog level `levelIndex` straight away: the survivors are created, the race
// hand-off keys are written as level selection writes them for an unlocked level, and the level's
// track scene is loaded. Returns an error message, or an empty string.
std::string StartQuickRace(int levelIndex);

inline constexpr int kMenuScene = 0;

}  // namespace content
