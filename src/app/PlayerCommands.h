#pragma once
// Script commands that act as a player would and check what the screen shows: touch, release,
// tilt, key, press, expect-active, expect-inactive, expect-text, wait-active, screenshot, and
// autopilot on|off (a virtual player driving the player's car through the same input).

namespace engine {
class Engine;
namespace gl {
class GlRenderer;
}
}  // namespace engine

namespace app {

class ScriptRunner;

// `renderer` is none headless, where `screenshot` fails.
void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine, engine::gl::GlRenderer* renderer);

}  // namespace app
