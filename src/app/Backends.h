#pragma once
// The choice of back ends: headless runs get silent recording audio and no window; the window
// mode gets SDL (window, devices, sound) and the OpenGL renderer. Both get the UI's pointer
// routing; the engine runs the systems in its own SystemOrder, whatever order they are added in.

#include <optional>
#include <string>

#include "app/Options.h"

#include <functional>

namespace engine {
class Engine;
class SqliteStore;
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

// Where the profile lives outside the process's files (a browser's storage), every commit is
// copied out as it happens.
void ConnectStore(engine::SqliteStore& store);

#ifdef __EMSCRIPTEN__
// The browser paces frames and must get control back after each one.
inline constexpr bool kBrowserPacesFrames = true;
#else
inline constexpr bool kBrowserPacesFrames = false;
#endif
// Runs `step` once a browser frame until it answers false; in a browser it does not return.
void RunFramesFromPage(std::function<bool()> step);
// Hands control back to the page for a moment (in a browser, between a script's frames).
void YieldToPage();
// The program's exit code, also told to the page around it; returns `code`.
int ReportExit(int code);

}  // namespace app
