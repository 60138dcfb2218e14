#pragma once
// The replay's widgets on the object "RaceUI": "ReplayPanel" (hidden until a result panel's
// REPLAY opens it) with the car names along the top, the race clock, and the controls along the
// bottom: BACK, PLAY/PAUSE, x0.5, x2 and the camera; and the REPLAY button of a result panel.

namespace engine {
class SceneObject;
}

namespace content {

void BuildReplayPanel(engine::SceneObject& raceUi);
// "ButtonReplay" on a result panel's card, top right: opens the replay over that panel.
void AddReplayButton(engine::SceneObject& resultPanel, engine::SceneObject& raceUi);

}  // namespace content
