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

// What goes on the scene object "RaceLoader": the race code sets a function that adds its
// loader component. Without one the object stays empty.
using RaceLoaderHook = std::function<void(engine::SceneObject& raceLoader)>;
void SetRaceLoaderHook(RaceLoaderHook hook);

}  // namespace content
