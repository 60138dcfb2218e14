#pragma once
// Script commands that act as a player would and check what the screen shows: touch, release,
// tilt, key, press, expect-active, expect-inactive, expect-text, wait-active, screenshot.

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

// `screenshot` fails headless, where nothing is drawn.
void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine);

}  // namespace app
