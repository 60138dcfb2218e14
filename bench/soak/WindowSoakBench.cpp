// The window's memory over a session of menus and races: the offscreen window (SDL_VIDEODRIVER=
// offscreen) drawing every frame, cycling menu -> race -> pause -> home as a player would, with
// the survivors kept between scenes, on one level (as a player repeating a race; --level, default
// 0, "LEVEL 1"). Prints the resident memory after every cycle, and fails when
// it grows by PERCENT or more from cycle 5 (when every kind of scene has been met) to the end.
//   SDL_VIDEODRIVER=offscreen nc_bench_window_soak [--cycles N] [--level INDEX] [--max-growth PERCENT]

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/Ads.h"
#include "app/Backends.h"
#include "app/Settings.h"
#include "content/Content.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Presenter.h"
#include "platform/engine/ui/Button.h"

namespace {

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

struct Session {
  engine::Engine& engine;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(1.f / 60.f);
      engine.presenter()->Present(1.f / 60.f);
    }
  }
  bool Press(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->Press();
    return button != nullptr;
  }
  // Menu, a race of level `index` for two seconds, the pause panel, then home to the menu.
  void Cycle(int index) {
    auto& levels = game::GameData::instance->levels;
    const game::Level& level = levels[static_cast<std::size_t>(index)];
    game::GAME::HandOffLevel(index, level);
    engine.LoadScene("Track" + std::to_string(level.trackNumber));
    Frames(120);
    Press("ButtonPause");
    Frames(20);
    if (!Press("ButtonHome")) engine.LoadScene(content::kMenuScene);
    Frames(300);  // the menu, and any full-screen ad that going home shows
  }
};

}  // namespace

int main(int argc, char** argv) {
  int cycles = 40, level = 0;
  double maxGrowth = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--cycles") cycles = std::max(6, std::atoi(argv[i + 1]));
    if (k == "--max-growth") maxGrowth = std::atof(argv[i + 1]);
    if (k == "--level") level = std::clamp(std::atoi(argv[i + 1]), 0, 49);
  }
  engine::Log::SetEcho(false);
  engine::Engine engine(1);
  app::InstallPhysics(engine);
  app::Options options;
  std::string error;
  if (!app::InstallWindow(engine, options, error)) {
    std::fprintf(stderr, "nc_bench_window_soak: %s\n", error.c_str());
    return 1;
  }
  app::InstallAdNetwork(engine, app::Settings{}, true, 1);
  content::RegisterAll(engine);
  engine.LoadScene(content::kMenuScene);
  Session s{engine};
  s.Frames(60);
  long at5 = 0, last = 0;
  for (int n = 1; n <= cycles; ++n) {
    s.Cycle(level);
    last = ResidentKb();
    if (n == 5) at5 = last;
    std::printf("cycle %d: %ld kB resident\n", n, last);
    std::fflush(stdout);
  }
  double growth = 100.0 * static_cast<double>(last - at5) / static_cast<double>(at5);
  std::printf("growth from cycle 5 to %d: %+.2f%% (%ld -> %ld kB)\n", cycles, growth, at5, last);
  return growth < maxGrowth ? 0 : 1;
}
