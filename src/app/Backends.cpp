#include "app/Backends.h"

#include "app/DataFiles.h"
#include "app/UrlOpener.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlPresenter.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/backends/sqlite/FolderLock.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/social/LeaderboardScreen.h"
#include "platform/social/Social.h"

#ifdef __EMSCRIPTEN__
#include "platform/backends/web/WebPage.h"
#endif

namespace app {

namespace {

constexpr const char* kProfileFile = "prefs.sqlite3";

// The steering buttons leave a finger on a UI button (the nitro, the pause) to that button.
void ShareTouchesWithTheUi(engine::Engine& engine) {
  engine.input().touchOnButton = [](engine::Vector2 p) {
    return engine::ui::UiSystem::ButtonAt(p) != nullptr;
  };
}

#ifdef __EMSCRIPTEN__
// The page opens a new tab; the address is checked by the same rule as the desktop's opener.
bool OpenUrlInPage(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Error("Not opening \"" + url + "\": not an http or https address");
    return false;
  }
  engine::Log::Info("Opening " + url);
  engine::web::OpenUrl(WithLowerCaseScheme(url));
  return true;
}
const auto kOpenUrl = OpenUrlInPage;
#else
const auto kOpenUrl = OpenUrlOnDesktop;
#endif

void ShowLeaderboardScreen(const std::vector<social::LeaderboardRow>& rows) {
  social::LeaderboardScreen::Open(rows);
}

}  // namespace

void InstallPhysics(engine::Engine& engine) {
  engine::InstallPhysics(engine);
}

std::string InstallStore(engine::Engine& engine, const std::filesystem::path& dataDir) {
  // Held until the process ends: a second copy on the same folder would keep its own cache and
  // undo this copy's purchases when it saves.
  static std::unique_ptr<engine::FolderLock> lock;
  std::string error;
  if (!lock) lock = engine::FolderLock::Take(dataDir, error);
  if (!lock) return error;
  auto store = engine::SqliteStore::Open(dataDir / kProfileFile);
  if (!store) return "no profile store can be opened in " + dataDir.string();
#ifdef __EMSCRIPTEN__
  // The folder lives in memory: every commit is copied out to the browser's storage.
  store->onCommitted = engine::web::SyncStorage;
#endif
  engine.SetStore(std::move(store));
  return {};
}

bool ReadStoreRows(const std::filesystem::path& dataDir,
                   const std::function<void(const engine::KeyValueStore::Entry&)>& row, std::string& error) {
  return engine::SqliteStore::ReadEach(dataDir / kProfileFile, row, error);
}

#ifdef __EMSCRIPTEN__
void RunFramesFromPage(std::unique_ptr<engine::Engine> engine, std::function<bool()> step) {
  // The loop's frame owns the engine; the loop drops the frame when it ends, before the page is
  // told the exit code (so the store's last copy is asked for first).
  std::shared_ptr<engine::Engine> kept(std::move(engine));
  engine::web::RunMainLoop([kept, step = std::move(step)] { return step(); });
}

void YieldToPage() {
  engine::web::YieldToPage();
}

int ReportExit(int code) {
  engine::web::ReportExit(code);
  return code;
}
#else
void RunFramesFromPage(std::unique_ptr<engine::Engine> engine, std::function<bool()> step) {
  while (step()) {
  }
  engine.reset();
}

void YieldToPage() {}

int ReportExit(int code) {
  return code;
}
#endif

void InstallHeadless(engine::Engine& engine) {
  engine.SetAudio(std::make_unique<engine::NullAudio>());
  engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  ShareTouchesWithTheUi(engine);
  // Headless, the store page and the clipboard are only logged; the leaderboard screen is drawn
  // by nobody but still built, so scripts read and close it as a player would.
  social::InstallSocialBackend({ShowLeaderboardScreen, {}, {}});
}

bool InstallWindow(engine::Engine& engine, const Options& options, std::string& error) {
  engine::sdl::SdlWindow::Options wo;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  wo.fullscreen = options.fullscreen;
  wo.vsync = options.vsync;
  auto window = engine::sdl::SdlWindow::Create(wo, error);
  if (!window) return false;
  engine::gl::GlRenderer::Options ro;
  if (auto fonts = InstalledFonts()) {
    ro.fontPath = fonts->regular.string();
    ro.boldFontPath = fonts->bold.string();
  }
  auto renderer = engine::gl::GlRenderer::Create(ro, error);
  if (!renderer) return false;
  engine::Log::Info(std::string("Renderer: ") + renderer->rendererName());
  engine::Log::Info("Fonts: " + ro.fontPath + ", " + ro.boldFontPath);

  if (auto audio = engine::sdl::SdlAudio::Open()) engine.SetAudio(std::move(audio));
  engine::sdl::SdlWindow* w = engine.AddSystem(std::move(window));
  engine::gl::GlRenderer* r = engine.AddSystem(std::move(renderer));
  engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  ShareTouchesWithTheUi(engine);
  social::InstallSocialBackend(
      {ShowLeaderboardScreen, kOpenUrl, [w](const std::string& text) { return w->CopyText(text); }});
#ifdef __EMSCRIPTEN__
  engine::web::InstallFirstGesture();
#endif
  engine.SetPresenter(std::make_unique<engine::sdl::SdlPresenter>(*w, *r));
  return true;
}

bool StartAudioRecording(engine::Engine& engine) {
  auto* recorder = dynamic_cast<engine::NullAudio*>(&engine.audio());
  if (recorder) recorder->StartRecording();
  return recorder != nullptr;
}

bool SaveAudioRecording(engine::Engine& engine, const std::filesystem::path& file) {
  auto* recorder = dynamic_cast<engine::NullAudio*>(&engine.audio());
  return recorder && engine::WriteWav(file.string(), recorder->recording(), recorder->sampleRate());
}

}  // namespace app
