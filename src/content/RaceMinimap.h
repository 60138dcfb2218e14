#pragma once
// The race display's map of the track, at the top left beside the pause button.

namespace engine {
class SceneObject;
}

namespace content {

// Builds "Minimap" under the HUD object.
void BuildMinimap(engine::SceneObject* hud);

}  // namespace content
