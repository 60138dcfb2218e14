#include "app/Backends.h"

#include "app/UrlOpener.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/social/LeaderboardScreen.h"
#include "platform/social/Social.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/backends/web/WebPage.h"
#endif

namespace app {

namespace {

constexpr const char* kProfileFile = "prefs.sqlite3";

#ifdef __EMSCRIPTEN__
const auto kOpenUrl = engine::web::OpenUrl;
#else
const auto kOpenUrl = OpenUrlOnDesktop;
#endif

}  // namespace

void InstallPhysics(engine::Engine& engine) {
  engine::InstallPhysics(engine);
}

bool InstallStore(engine::Engine& engine, const std::filesystem::path& dataDir) {
  auto store = engine::SqliteStore::Open(dataDir / kProfileFile);
  if (!store) return false;
#ifdef __EMSCRIPTEN__
  // The folder lives in memory: every commit is copied out to the browser's storage.
  store->onCommitted = engine::web::SyncStorage;
#endif
  engine.SetStore(std::move(store));
  return true;
}

std::unique_ptr<engine::KeyValueStore> OpenStoreToRead(const std::filesystem::path& dataDir) {
  return engine::SqliteStore::Open(dataDir / kProfileFile);
}

#ifdef __EMSCRIPTEN__
void RunFramesFromPage(std::function<bool()> step) {
  static std::function<bool()> frame;
  frame = std::move(step);
  emscripten_set_main_loop(
      [] {
        if (!frame()) {
          emscripten_cancel_main_loop();
          ReportExit(0);
        }
      },
      0, 1);
}

void YieldToPage() {
  emscripten_sleep(0);
}

int ReportExit(int code) {
  engine::web::ReportExit(code);
  return code;
}
#else
void RunFramesFromPage(std::function<bool()> step) {
  while (step()) {
  }
}

void YieldToPage() {}

int ReportExit(int code) {
  return code;
}
#endif

void InstallHeadless(engine::Engine& engine) {
  engine.SetAudio(std::make_unique<engine::NullAudio>());
  engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  // Headless, the leaderboard screen and the store page are only logged.
  social::InstallSocialBackend({});
}

std::optional<WindowBackends> InstallWindow(engine::Engine& engine, const Options& options,
                                            std::string& error) {
  engine::sdl::SdlWindow::Options wo;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  wo.fullscreen = options.fullscreen;
  wo.vsync = options.vsync;
  auto window = engine::sdl::SdlWindow::Create(wo, error);
  if (!window) return std::nullopt;
  auto renderer = engine::gl::GlRenderer::Create({}, error);
  if (!renderer) return std::nullopt;
  engine::Log::Info(std::string("Renderer: ") + renderer->rendererName());

  WindowBackends b;
  if (int hz = window->refreshRate(); hz > 0) b.refreshRate = hz;
  if (auto audio = engine::sdl::SdlAudio::Open()) engine.SetAudio(std::move(audio));
  b.window = engine.AddSystem(std::move(window));
  b.renderer = engine.AddSystem(std::move(renderer));
  engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  social::InstallSocialBackend({[] { social::LeaderboardScreen::Open(); }, kOpenUrl});
#ifdef __EMSCRIPTEN__
  engine::web::InstallFirstGesture();
#endif
  engine::gl::GlRenderer* r = b.renderer;
  b.window->onKeyReleased = [r](const std::string& key) {
    if (key == "F3") r->ToggleOverlay();
  };
  b.window->onExposed = [r] { r->Invalidate(); };
  return b;
}

}  // namespace app
