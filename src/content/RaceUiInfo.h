#pragma once
// The race display's readouts round the standings and the lights: lap times under the race
// time, the speed beside the gas region, the place change beside the standings, "GO!" where the
// lights were, and the "WRONG WAY" sign. Children of "RaceUI/HUD".

namespace engine {
class SceneObject;
}
namespace game {
class RaceUI;
}

namespace content {

void BuildRaceInfo(engine::SceneObject* hud, game::RaceUI& race);

}  // namespace content
