#pragma once
// Script commands that act as a player would and check what the screen shows: touch, release,
// tilt, key, focus lost|gained, press, expect-active, expect-inactive, expect-text, wait-active, screenshot,
// and autopilot on|off (a virtual player driving the player's car through the same input).

namespace engine {
class Engine;
namespace gl {
class GlRenderer;
}
}  // namespace engine

namespace app {

class ScriptRunner;

// `screenshot` fails headless, where nothing is drawn.
void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine);
// The same; the renderer is not needed any more (screenshots go through ScreenCapture). Kept so
// that callers written before still compile.
inline void AddPlayerCommands(ScriptRunner& runner, engine::Engine& engine, engine::gl::GlRenderer*) {
  AddPlayerCommands(runner, engine);
}
// The argument checks of those commands, run before the script starts (AddPlayerCommands adds them).
void AddPlayerChecks(ScriptRunner& runner);

}  // namespace app
