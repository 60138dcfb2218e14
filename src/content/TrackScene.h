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

// What goes on the scene object "RaceLoader". The race code sets a function that adds its
// loader component; until it does, the object carries a GridShowcase, which lines a full grid of
// cars up behind the start line with the chase camera on one of them (for developers and the
// screenshot scripts).
using RaceLoaderHook = std::function<void(engine::SceneObject& raceLoader)>;
void SetRaceLoaderHook(RaceLoaderHook hook);

}  // namespace content
