// nitro-circuit: the game in a window, or headless for scripts, tests and benchmarks.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Ads.h"
#include "app/Backends.h"
#include "app/FramePacer.h"
#include "app/Options.h"
#include "app/PlayerCommands.h"
#include "app/PrefsDump.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "content/Content.h"
#include "data/GameData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/render/Presenter.h"
#include "services/AutoScreenshot.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.f / 60.f;
volatile std::sig_atomic_t g_interrupted = 0;

int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "nitro-circuit: %s\n", message.c_str());
  return code;
}

// Starts the first scene: a quick race, the scene asked for, or the menu.
int StartScene(engine::Engine& engine, const app::Options& options) {
  if (options.race) {
    if (std::string error = content::StartQuickRace(*options.race); !error.empty()) return Fail(error);
  } else if (options.scene) {
    content::CreateSurvivors();
    engine.LoadScene(*options.scene);
  } else {
    engine.LoadScene(content::kMenuScene);
  }
  return 0;
}

std::function<bool()> HeadlessStep(engine::Engine& engine) {
  return [&engine]() {
    engine.RunFrame(kHeadlessFrameSeconds);
    return !engine.quitRequested() && !g_interrupted;
  };
}

// Scripts run on fixed frames, as headless, so they behave the same in both modes; a player's
// game runs on the measured frame time. While a full-screen ad holds the game, the engine's frame
// is a held one.
std::function<bool()> WindowStep(engine::Engine& engine, const app::Options& options) {
  engine::Presenter& presenter = *engine.presenter();
  int refreshRate = presenter.refreshRate() > 0 ? presenter.refreshRate() : 60;
  int maxFps = app::kBrowserPacesFrames ? 0 : options.maxFps >= 0 ? options.maxFps : refreshRate;
  auto pacer = std::make_shared<app::FramePacer>(maxFps);
  auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  bool fixed = options.script.has_value();
  const float budget = 1.f / static_cast<float>(maxFps > 0 ? maxFps : 60);
  return [&engine, &presenter, pacer, last, fixed, budget]() {
    auto now = std::chrono::steady_clock::now();
    float measured = std::chrono::duration<float>(now - *last).count();
    *last = now;
    engine.RunFrame(fixed ? kHeadlessFrameSeconds : measured);
    if (presenter.Present(measured))  // an unchanged frame is not drawn
      engine.renderScale().ReportFrame(
          std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count(), budget);
    pacer->Wait();
    // A script's frames run back to back; in a browser each still hands the page back.
    if (fixed) app::YieldToPage();
    if (presenter.closeRequested()) engine.RequestQuit();
    return !engine.quitRequested() && !g_interrupted;
  };
}

int RunGame(const app::Options& options, const std::filesystem::path& dataDir) {
  auto settings = app::LoadSettings(dataDir / "settings.toml");
  if (auto* error = std::get_if<std::string>(&settings)) return Fail(*error);

  // On the heap: in a browser the page's frame loop takes the engine over and outlives this
  // function's stack (and main's).
  auto owned = std::make_unique<engine::Engine>(options.seed);
  engine::Engine& engine = *owned;
  app::InstallPhysics(engine);
  game::GameData::runSettings().storeLink = std::get<app::Settings>(settings).storePageUrl;
  game::AutoScreenshot::outputFolder() = dataDir / std::get<app::Settings>(settings).screenshotFolder;
  const app::Settings& chosen = std::get<app::Settings>(settings);
  engine.renderScale().Set(chosen.renderScale);
  engine.renderScale().SetAutomatic(chosen.renderScaleAuto);

  // The window comes first, so the screen has its real size when the first scene is created.
  if (options.headless) {
    app::InstallHeadless(engine);
  } else if (std::string error; !app::InstallWindow(engine, options, error)) {
    return Fail(error + " (run with --headless to play without a window)");
  }
  app::InstallAdNetwork(engine, std::get<app::Settings>(settings), !options.headless, options.seed);

  content::RegisterAll(engine);
  if (options.scene && engine.scenes().IndexOf(*options.scene) < 0)
    return Fail("no scene named \"" + *options.scene + "\"");

  std::function<bool()> step = options.headless ? HeadlessStep(engine) : WindowStep(engine, options);
  app::ScriptRunner runner(engine, step, kHeadlessFrameSeconds);
  runner.SetInterruptCheck([] { return g_interrupted != 0; });
  app::AddPlayerCommands(runner, engine);
  if (options.script && !runner.Load(*options.script)) return 1;

  if (options.recordAudio) {
    // Refused before the run, not after it: a recording with nowhere to go is lost.
    std::filesystem::path folder = options.recordAudio->parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return Fail("--record-audio: no folder " + folder.string() + " to write " +
                  options.recordAudio->string());
  }
  // Checked arguments and a checked script come first, so a refused command line writes nothing
  // (not even a first run's profile, nor the data folder).
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return Fail("cannot create the data folder " + dataDir.string() + ": " + ec.message());
  if (std::string error = app::InstallStore(engine, dataDir); !error.empty()) return Fail(error);
  bool recording = options.recordAudio && app::StartAudioRecording(engine);
  if (int rc = StartScene(engine, options); rc != 0) return rc;
  int rc = 0;
  if (options.script) {
    rc = runner.RunLoaded();
  } else {
    // In a browser this hands the engine to the page's frame loop and does not return.
    if (app::kBrowserPacesFrames) app::RunFramesFromPage(std::move(owned), std::move(step));
    while (step()) {
    }
    rc = g_interrupted ? Fail("interrupted", 130) : 0;
  }
  if (recording && !app::SaveAudioRecording(engine, *options.recordAudio))
    return Fail("cannot write the sound recording " + options.recordAudio->string());
  return rc;
}

void OnSignal(int) {
  g_interrupted = 1;
}

// Ctrl-C and SIGTERM end the run at the next frame. No SA_RESTART: a blocking call returns at once.
void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// Every way out gives its exit code; in a browser the page hears it (the game's frames, handed to
// the browser, report theirs when they end).
int Main(int argc, char** argv) {
  auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "nitro-circuit: %s (see --help)\n", error->c_str());
    return 2;
  }
  const app::Options& options = std::get<app::Options>(parsed);
  InstallSignalHandlers();
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("nitro-circuit " NC_VERSION);
    return 0;
  }

  std::filesystem::path dataDir = options.dataDir.value_or(app::DefaultDataDir());
  if (options.dumpPrefs) {
    std::string error = app::DumpPrefs(dataDir, stdout, [] { return g_interrupted != 0; });
    return error.empty() ? 0 : Fail(error, error == "interrupted" ? 130 : 1);
  }
  return RunGame(options, dataDir);
}

}  // namespace

int main(int argc, char** argv) {
  return app::ReportExit(Main(argc, argv));
}
