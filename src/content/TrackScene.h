#pragma once
// The race scenes "Track0" to "Track7": a track generated from its table (road, walls, ground,
// scenery, light and sky) with the objects a race relies on.

#include <functional>

namespace engine {
class SceneObject;
}

namespace content {

// Builds the scene of track `number` into the scene being loaded.
void BuildTrackScene(int number);

// What goes on the scene object "RaceLoader": a game::RaceLoader, which brings the race in, unless
// a hook is set (tests that want the bare track set one that adds nothing).
using RaceLoaderHook = std::function<void(engine::SceneObject& raceLoader)>;
void SetRaceLoaderHook(RaceLoaderHook hook);

}  // namespace content
