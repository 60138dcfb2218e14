#pragma once
// Script commands that act as a player would and check what the screen shows: touch, release,
// tilt, key, focus lost|gained, press, slide, expect-active, expect-inactive, expect-text,
// wait-active, expect-steering, screenshot, and autopilot on|human|off (a virtual player driving
// the player's car through the same input).

namespace engine {
class Engine;
}  // namespace engine

namespace app {

class ScriptRunner;

// Adds the commands with their argument checks. `screenshot` fails headless, where nothing is
// drawn.
void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine);

}  // namespace app
