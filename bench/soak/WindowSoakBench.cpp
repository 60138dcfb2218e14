// The window's memory over a session of menus and races: the offscreen window (SDL_VIDEODRIVER=
// offscreen) drawing every frame, cycling menu -> race -> pause -> home as a player would, with
// the survivors kept between scenes, on one level (as a player repeating a race; --level, default
// 0, "LEVEL 1"). Prints the resident memory of every cycle, one frame after HOME has loaded the
// menu and at the cycle's end, and fails when the first grows by PERCENT or more from cycle 5
// (when every kind of scene has been met) to the end. A single sample moves by a few percent with
// what the allocator and the driver happen to hold at that instant, so both ends are the median of
// five cycles: cycles 3 to 7, and the last five.
// Each cycle's line also counts what is alive: the heap in use and held free by malloc, scene
// objects, the renderer's meshes, textures and glyphs, and the GL objects the driver holds.
//   --real-time   frames paced at 60 a second, as the game's default cap (else as fast as it can)
//   --trim        malloc_trim after every cycle: what the allocator holds but does not use
//   --no-draw     every frame only cleared: the game's work without the driver's drawing
//   SDL_VIDEODRIVER=offscreen nc_bench_window_soak [--cycles N] [--level INDEX] [--max-growth PERCENT]
//                                                  [--real-time] [--trim] [--no-draw]

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/Ads.h"
#include "app/Backends.h"
#include "app/FramePacer.h"
#include "app/Settings.h"
#include "content/Content.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/backends/gl/GlRenderer.h"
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
  bool realTime = false;
  app::FramePacer pacer{60};

  // The window's frame as the game's loop runs it under a script: fixed 1/60 s steps (a
  // full-screen ad's held frame is the engine's own).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      auto start = std::chrono::steady_clock::now();
      engine.RunFrame(1.f / 60.f);
      engine.presenter()->Present(
          std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
      if (realTime) pacer.Wait();
    }
  }
  // Presses the button as a player's tap would: after any full-screen ad over it has closed.
  bool Press(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    for (int i = 0; o && i < 900 && app::CoveredByAd(engine, *o); ++i) {
      Frames(1);
      o = engine::SceneObject::Find(name);
    }
    auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->Press();
    return button != nullptr;
  }
  // To the start of a race: through the menu (RACE on the main panel, on the car, on the level)
  // for the first level as a player goes, else by the level's hand-off.
  void StartRace(int index) {
    if (index == 0) {
      for (int i = 0; i < 3; ++i) {
        if (!Press("ButtonRace")) break;
        Frames(30);
      }
      if (engine::SceneObject::Find("ButtonPause")) return;
    }
    const game::Level& level = game::GameData::instance->levels[static_cast<std::size_t>(index)];
    game::GAME::HandOffLevel(index, level);
    engine.LoadScene("Track" + std::to_string(level.trackNumber));
  }
  // Menu, a race of level `index` for two seconds, the pause panel, then home to the menu.
  // The resident memory one frame after the menu has loaded: the race is gone and the menu is
  // built, before its frames (and any ad) churn the heap again.
  long Cycle(int index) {
    StartRace(index);
    Frames(120);
    Press("ButtonPause");
    Frames(20);
    if (!Press("ButtonHome")) engine.LoadScene(content::kMenuScene);
    Frames(1);
    long home = ResidentKb();
    Frames(299);  // the menu, and any full-screen ad that going home shows
    return home;
  }
};

// The median of the five samples from `first` on.
long Median(const std::vector<long>& samples, std::size_t first) {
  std::vector<long> five(samples.begin() + static_cast<std::ptrdiff_t>(first),
                         samples.begin() + static_cast<std::ptrdiff_t>(first + 5));
  std::nth_element(five.begin(), five.begin() + 2, five.end());
  return five[2];
}

void PrintCycle(int n, long home, long end, engine::Engine& engine, const engine::gl::GlRenderer& renderer) {
  struct mallinfo2 heap = mallinfo2();
  engine::gl::ResourceCounts c = renderer.resourceCounts();
  std::printf(
      "cycle %d: %ld kB resident at home, %ld at the end; heap %zu kB in use, %zu kB free in it; "
      "%zu objects; "
      "%d meshes, %d textures, %d glyphs; "
      "GL %d buffers, %d textures, %d vertex arrays, %d framebuffers, %d renderbuffers, %d programs\n",
      n, home, end, (heap.uordblks + heap.hblkhd) / 1024, heap.fordblks / 1024, engine.world().objectCount(),
      c.meshes, c.textures, c.glyphs, c.glBuffers, c.glTextures, c.glVertexArrays, c.glFramebuffers,
      c.glRenderbuffers, c.glPrograms);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int cycles = 40, level = 0;
  double maxGrowth = 2;
  bool realTime = false, trim = false, draw = true;
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    if (k == "--real-time" || k == "--trim" || k == "--no-draw") {
      realTime = realTime || k == "--real-time";
      trim = trim || k == "--trim";
      draw = draw && k != "--no-draw";
      continue;
    }
    if (i + 1 >= argc) break;
    if (k == "--cycles") cycles = std::max(10, std::atoi(argv[i + 1]));
    if (k == "--max-growth") maxGrowth = std::atof(argv[i + 1]);
    if (k == "--level") level = std::clamp(std::atoi(argv[i + 1]), 0, 49);
    ++i;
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
  auto* renderer = engine.GetSystem<engine::gl::GlRenderer>();
  renderer->SetDrawing(draw);
  app::InstallAdNetwork(engine, app::Settings{}, true, 1);
  content::RegisterAll(engine);
  engine.LoadScene(content::kMenuScene);
  Session s{engine, realTime};
  s.Frames(60);
  std::vector<long> resident;
  for (int n = 1; n <= cycles; ++n) {
    long home = s.Cycle(level);
    if (trim) malloc_trim(0);
    resident.push_back(home);
    PrintCycle(n, home, ResidentKb(), engine, *renderer);
  }
  long at5 = Median(resident, 2), last = Median(resident, resident.size() - 5);
  double growth = 100.0 * static_cast<double>(last - at5) / static_cast<double>(at5);
  std::printf(
      "growth from cycle 5 to %d: %+.2f%% (medians of five cycles: %ld -> %ld kB; "
      "single cycles: %ld -> %ld)\n",
      cycles, growth, at5, last, resident[4], resident.back());
  return growth < maxGrowth ? 0 : 1;
}
