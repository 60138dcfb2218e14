#pragma once
// The time trial's widgets on the race display's HUD ("RaceUI/HUD/TimeTrial"): a plate under the lap times
// with the split or lap just completed against the ghost ("TextTrialDelta"), the lap's three splits
// ("TextTrialSectors") and the best lap ("TextTrialBest"). Hidden unless the race is a trial.

namespace engine {
class SceneObject;
}

namespace game {
class TimeTrial;
}

namespace content {

void BuildTimeTrialPanel(engine::SceneObject& raceUi, game::TimeTrial& trial);

}  // namespace content
