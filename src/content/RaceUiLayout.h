#pragma once
// The widget tree of the race display on the object "RaceUI": "HUD" (buttons, labels, nitro
// gauge, start lights), "PausePanel", "WonPanel" and "LostPanel" (hidden at start).

namespace engine {
class SceneObject;
}

namespace content {

void BuildRaceUi(engine::SceneObject& raceUi);

}  // namespace content
