// nitro-circuit: the game in a window, or headless for scripts, tests and benchmarks.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PrefsDump.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "content/Content.h"
#include "data/GameData.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Physics.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.f / 60.f;
volatile std::sig_atomic_t g_interrupted = 0;

int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "nitro-circuit: %s\n", message.c_str());
  return code;
}

int RunGame(const app::Options& options, const std::filesystem::path& dataDir) {
  auto settings = app::LoadSettings(dataDir / "settings.toml");
  if (auto* error = std::get_if<std::string>(&settings)) return Fail(*error);

  auto store = engine::SqliteStore::Open(dataDir / "prefs.sqlite3");
  if (!store) return Fail("no profile store can be opened in " + dataDir.string());

  engine::Engine engine(options.seed);
  engine::InstallPhysics(engine);
  engine.SetStore(std::move(store));
  game::GameData::defaultStoreLink = std::get<app::Settings>(settings).storePageUrl;
  content::RegisterAll(engine);

  if (options.race) {
    if (std::string error = content::StartQuickRace(*options.race); !error.empty()) return Fail(error);
  } else if (options.scene) {
    if (engine.scenes().IndexOf(*options.scene) < 0) return Fail("no scene named \"" + *options.scene + "\"");
    content::CreateSurvivors();
    engine.LoadScene(*options.scene);
  } else {
    engine.LoadScene(content::kMenuScene);
  }

  auto step = [&engine]() {
    engine.RunFrame(kHeadlessFrameSeconds);
    return !engine.quitRequested() && !g_interrupted;
  };
  if (options.script) {
    app::ScriptRunner runner(engine, step, kHeadlessFrameSeconds);
    return runner.Run(*options.script);
  }
  while (step()) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "nitro-circuit: %s (see --help)\n", error->c_str());
    return 2;
  }
  const app::Options& options = std::get<app::Options>(parsed);
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("nitro-circuit " NC_VERSION);
    return 0;
  }

  std::filesystem::path dataDir = options.dataDir.value_or(app::DefaultDataDir());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return Fail("cannot create the data folder " + dataDir.string() + ": " + ec.message());

  if (options.dumpPrefs) {
    auto store = engine::SqliteStore::Open(dataDir / "prefs.sqlite3");
    if (!store) return Fail("no profile store can be opened in " + dataDir.string());
    std::fputs(app::PrefsToJson(*store).c_str(), stdout);
    return 0;
  }
  if (!options.headless) return Fail("this build has no window yet: run it with --headless", 2);

  std::signal(SIGINT, [](int) { g_interrupted = 1; });
  std::signal(SIGTERM, [](int) { g_interrupted = 1; });
  return RunGame(options, dataDir);
}
