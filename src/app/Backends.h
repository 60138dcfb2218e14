#pragma once
// The choice of back ends: headless runs get silent recording audio and no window; the window
// mode gets SDL (window, devices, sound) and the OpenGL renderer. Both get the UI's pointer
// routing; the engine runs the systems in its own SystemOrder, whatever order they are added in.

#include <optional>
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
namespace sdl {
class SdlWindow;
}
namespace gl {
class GlRenderer;
}
}  // namespace engine

namespace app {

struct WindowBackends {
  engine::sdl::SdlWindow* window = nullptr;
  engine::gl::GlRenderer* renderer = nullptr;
  int refreshRate = 60;
};

void InstallHeadless(engine::Engine& engine);
// Opens the window, the renderer and the sound device; none (with `error`) when the window or
// the renderer cannot start. A missing sound device only means silence.
std::optional<WindowBackends> InstallWindow(engine::Engine& engine, const Options& options,
                                            std::string& error);

}  // namespace app
