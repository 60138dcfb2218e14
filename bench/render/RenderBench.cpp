// The render benchmark: the game's own track scenes as a race shows them (the 11 cars of the grid
// racing under AI drivers, the chase camera on one of them, the race HUD), 1280x720 offscreen and
// uncapped. Prints per track and render scale frames per second, frame-time percentiles, draw
// calls and the fps as a share of the fill ceiling (an empty frame, one flat and one textured
// quad over the whole window, drawn first); then, where the GL offers pipeline statistics, the
// fragments shaded and passed per pixel for each kind of surface.
//   --scales 1,0.5   the render scales to measure (default 1, 0.85, 0.7, 0.5)
//   --pre-pass       lays the opaque scene's depth first and shades it in a second pass
//   --no-minimap     the race display without its map of the track, to see what the map costs
//   --memory         peak memory after 60 and after 600 uncapped frames of one track
//   --rest SECONDS   a screen at rest (a paused race, or --scene Menu) with vsync and the 60 fps
//                    cap, as the game runs by default: the processor time it uses
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench/render_bench
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench/render_bench --memory
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench/render_bench --rest 10

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/FramePacer.h"
#include "common/TrackRace.h"
#include "content/art/Textures.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Presenter.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;

// Until the race brings its own "RaceUI", a HUD of the same size stands in for it: position, lap
// and timer labels, the nitro gauge, four buttons with icons and labels, the start lights, a
// standings list and a minimap.
std::vector<ui::Text*> BuildHud() {
  std::vector<ui::Text*> changing;
  SceneObject* canvas = SceneObject::Create("RaceUI (stand-in)");
  canvas->AddComponent<ui::Canvas>();
  auto label = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size, const char* text, float px,
                   SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
    o->AddComponent<ui::UiRect>()->Place(anchor, pos, size);
    return o->AddComponent<ui::Text>(text, px);
  };
  auto panel = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color c,
                   SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
    o->AddComponent<ui::UiRect>()->Place(anchor, pos, size);
    o->AddComponent<ui::Image>(c);
    return o;
  };
  panel("TopBar", {0.5f, 1}, {0, -40}, {1280, 80}, Color(0, 0, 0, 0.45f));
  changing.push_back(label("TextPosition", {0, 1}, {110, -40}, {200, 70}, "1/11", 56));
  changing.push_back(label("TextCurrentLap", {0.5f, 1}, {0, -40}, {300, 70}, "Lap 1/3", 44));
  changing.push_back(label("TextTimer", {1, 1}, {-130, -40}, {240, 70}, "00:00", 44));
  SceneObject* gauge = panel("ImageNOS", {1, 0}, {-330, 90}, {120, 120}, Color(1, 0.6f, 0.1f, 0.9f));
  auto* fill = gauge->GetComponent<ui::Image>();
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Radial360;
  fill->fillOrigin = ui::FillOrigin::Bottom;
  const char* buttons[] = {"ButtonPause", "ButtonNOS", "ButtonCamera", "ButtonReset"};
  for (int i = 0; i < 4; ++i) {
    SceneObject* b =
        panel(buttons[i], {1, 0.5f}, {-70, 180.f - i * 110}, {110, 90}, Color(0.1f, 0.2f, 0.5f, 0.85f));
    b->AddComponent<ui::Button>();
    panel("Icon", {0.5f, 0.6f}, {0, 0}, {40, 40}, Color::White(), b);
    label("Label", {0.5f, 0.2f}, {0, 0}, {110, 24}, buttons[i] + 6, 18, b);
  }
  SceneObject* lights = panel("StartLights", {0.5f, 0.7f}, {0, 0}, {330, 110}, Color(0, 0, 0, 0.6f));
  for (int i = 0; i < 3; ++i)
    panel("Lamp", {0.5f, 0.5f}, {-100.f + i * 100, 0}, {80, 80}, Color(1, 0.1f, 0.1f), lights);
  SceneObject* standings = panel("Standings", {0, 0.5f}, {130, 0}, {240, 360}, Color(0, 0, 0, 0.35f));
  for (int i = 0; i < 11; ++i) {
    std::string line = std::to_string(i + 1) + ". Car " + std::to_string(i);
    label("Row", {0.5f, 1}, {0, -16.f - i * 31}, {220, 30}, "", 22, standings)->text = line;
  }
  panel("Minimap", {0, 0}, {110, 110}, {200, 200}, Color(0.1f, 0.1f, 0.1f, 0.5f));
  return changing;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The calling thread's processor time: the game, our preparation of each frame and the driver's
// work on the thread that calls GL (a software rasteriser's vertex work, clipping and binning).
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The window's back ends, reached directly for the fill tests and the fragment counts.
struct WindowBackends {
  sdl::SdlWindow* window = nullptr;
  gl::GlRenderer* renderer = nullptr;
};

struct Window {
  Engine* engine;
  WindowBackends b;
  // One frame of the game's window loop: the engine's frame, then the frame shown (by the
  // window's presenter, as the game shows it: on the present thread where it has one).
  void Frame(float seconds = kFrame) {
    engine->RunFrame(seconds);
    engine->presenter()->Present(seconds);
  }
};

// The stand-in HUD's clock: the game refreshes its labels a few times a second.
struct HudClock {
  std::vector<ui::Text*> texts;
  int frame = 0;
  void Tick() {
    if (texts.empty() || frame++ % 12) return;
    char timer[32];
    int s = frame / 60;
    std::snprintf(timer, sizeof timer, "%02d:%02d", s / 60, s % 60);
    texts[2]->text = timer;
    texts[1]->text = "Lap " + std::to_string(1 + frame / 3600) + "/3";
  }
};

bool hideMinimap = false;

// Starts the race on a track; until the race brings its own "RaceUI", the stand-in HUD.
HudClock LoadTrack(Engine& engine, int track) {
  bench::StartRace(engine, track);
  HudClock hud;
  if (!SceneObject::Find("RaceUI") && !SceneObject::Find("RaceLoader")) {
    engine.world().BeginBuild();
    hud.texts = BuildHud();
    engine.world().EndBuild();
  }
  return hud;
}

struct Ceiling {
  double empty = 0, flat = 0, textured = 0, nearestMip = 0, unfiltered = 0;
};

// Frames a second of one fill pattern over the whole window, uncapped.
double MeasureFill(Window& w, gl::FillPattern pattern, const std::shared_ptr<Texture>& texture, int frames) {
  for (int i = 0; i < 30; ++i)
    w.b.renderer->DrawFillTest(pattern, texture), w.engine->presenter()->Present(kFrame);
  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) {
    w.b.renderer->DrawFillTest(pattern, texture);
    w.engine->presenter()->Present(kFrame);
  }
  return frames / std::chrono::duration<double>(Clock::now() - t0).count();
}

Ceiling MeasureCeiling(Window& w, int frames) {
  auto ground = Texture::Create(content::GroundTexture());
  ground->repeat = true;
  Ceiling c{MeasureFill(w, gl::FillPattern::Empty, ground, frames),
            MeasureFill(w, gl::FillPattern::Flat, ground, frames),
            MeasureFill(w, gl::FillPattern::Textured, ground, frames),
            MeasureFill(w, gl::FillPattern::NearestMip, ground, frames),
            MeasureFill(w, gl::FillPattern::Unfiltered, ground, frames)};
  std::printf(
      "fill ceiling %dx%d: empty frame %.0f fps, flat quad %.0f fps, trilinear quad %.0f fps "
      "(the ground's filter; nearest mip level %.0f, nearest texel %.0f)\n",
      w.engine->screenWidth(), w.engine->screenHeight(), c.empty, c.flat, c.textured, c.nearestMip,
      c.unfiltered);
  return c;
}

// Fragments shaded and passed per window pixel, by kind of surface, over `frames` frames of a
// scene (`tick` runs before each).
template <class Tick>
void MeasureFragments(Engine& engine, Window& w, const std::string& scene, int frames, Tick tick) {
  if (!w.b.renderer->fragmentCountsSupported()) {
    std::printf("%s fragments: no pipeline statistics on this GL\n", scene.c_str());
    return;
  }
  w.b.renderer->CountFragments(true);
  for (int i = 0; i < frames; ++i) tick(), w.Frame();
  gl::FragmentCounts c = w.b.renderer->fragmentCounts();
  w.b.renderer->CountFragments(false);
  const double pixels = double(engine.screenWidth()) * engine.screenHeight() * std::max(c.frames, 1);
  const char* names[] = {"sky", "ground", "static", "moving", "transparent", "ui"};
  double runs = 0, passed = 0;
  std::printf("%s fragments per pixel over %d drawn frames, run/passed:", scene.c_str(), c.frames);
  for (int k = 0; k < gl::FragmentCounts::kCategories; ++k) {
    std::printf(" %s %.2f/%.2f", names[k], c.runs[k] / pixels, c.passed[k] / pixels);
    runs += c.runs[k], passed += c.passed[k];
  }
  std::printf("  total %.2f/%.2f\n", runs / pixels, passed / pixels);
}

// One render scale's frames of the race under way.
void MeasureScale(Engine& engine, Window& w, HudClock& hud, int track, float scale, int frames,
                  const Ceiling& ceiling, double loadMs) {
  engine.renderScale().Set(scale);
  for (int i = 0; i < 10; ++i) hud.Tick(), w.Frame();
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(frames));
  double draws = 0, tris = 0, cpu0 = CpuSeconds(), main0 = ThreadCpuSeconds();
  for (int i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    hud.Tick();
    w.Frame();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    draws += RenderWorld::stats().drawCalls;
    tris += RenderWorld::stats().triangles;
  }
  double total = 0;
  for (double t : times) total += t;
  double fps = 1000.0 * frames / total;
  const double mainMs = (ThreadCpuSeconds() - main0) * 1000 / frames;
  std::printf("Track%d %5.2f %7.1f %7.2f %7.2f %7.2f %8.2f %7.0f %9.0f %8.1f %6.3f %6.2f %6.2f %7.2f\n",
              track, scale, fps, Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99),
              (CpuSeconds() - cpu0) * 1000 / frames, draws / frames, tris / frames, loadMs,
              ceiling.empty > 0 ? fps / ceiling.empty : 0, ceiling.flat > 0 ? fps / ceiling.flat : 0,
              ceiling.textured > 0 ? fps / ceiling.textured : 0, mainMs);
  std::fflush(stdout);
}

void MeasureTrack(Engine& engine, Window& w, int track, int frames, const std::vector<float>& scales,
                  const Ceiling& ceiling) {
  // From the load to the first race frame on screen, as the race button's scene load goes.
  engine.renderScale().Set(1.f);
  auto l0 = Clock::now();
  HudClock hud = LoadTrack(engine, track);
  w.Frame();
  double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - l0).count();
  if (SceneObject* map = hideMinimap ? SceneObject::Find("Minimap") : nullptr) map->SetActive(false);
  // Past the start lights (4 s) and off the grid, every mesh uploaded.
  for (int i = 0; i < 300; ++i) hud.Tick(), w.Frame();
  for (float scale : scales) MeasureScale(engine, w, hud, track, scale, frames, ceiling, loadMs);
  engine.renderScale().Set(1.f);
  MeasureFragments(engine, w, "Track" + std::to_string(track), 60, [&] { hud.Tick(); });
}

// Peak memory of a track scene uncapped: it must not grow with the number of frames shown.
void MeasureMemory(Engine& engine, Window& w, int track) {
  HudClock hud = LoadTrack(engine, track);
  long at60 = 0;
  for (int i = 1; i <= 600; ++i) {
    hud.Tick();
    w.Frame();
    if (i == 60) at60 = PeakKb();
  }
  long at600 = PeakKb();
  std::printf("Track%d uncapped: peak %.1f MiB after 60 frames, %.1f MiB after 600 (%+.1f%%)\n", track,
              at60 / 1024.0, at600 / 1024.0, 100.0 * (at600 - at60) / at60);
}

// A screen at rest with the frame cap on: a paused race on a track, or the menu as it stands.
void MeasureRest(Engine& engine, Window& w, const std::string& scene, double seconds, int cap,
                 const std::vector<std::string>& hidden) {
  if (scene.rfind("Track", 0) == 0) {
    LoadTrack(engine, std::atoi(scene.c_str() + 5));
    for (int i = 0; i < 300; ++i) w.Frame();
    // The race's pause button, as a player pauses (its panel stops the game's time).
    SceneObject* pause = SceneObject::Find("ButtonPause");
    if (auto* button = pause ? pause->GetComponent<ui::Button>() : nullptr)
      button->Press();
    else
      GameTime::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) w.Frame();
  } else {
    engine.LoadScene(scene);
    for (int i = 0; i < 120; ++i) w.Frame();
    for (const std::string& name : hidden)
      while (SceneObject* o = SceneObject::Find(name)) o->SetActive(false);  // every one of that name
    MeasureFragments(engine, w, scene, 60, [] {});
  }
  app::FramePacer pacer(cap);
  auto start = Clock::now();
  double cpu0 = CpuSeconds();
  int shown = 0, drawn = 0;
  double draws = 0, triangles = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    w.Frame();
    drawn += w.b.renderer->frameDrawn();
    draws += RenderWorld::stats().drawCalls;
    triangles += RenderWorld::stats().triangles;
    pacer.Wait();
    ++shown;
  }
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  double cpu = CpuSeconds() - cpu0;
  std::printf(
      "%s at rest for %.1f s: %d frames (%.1f fps), %d drawn, vsync %s, cap %d: CPU %.1f%% of one core; "
      "%.0f draws, %.0f triangles a frame\n",
      scene.c_str(), wall, shown, shown / wall, drawn, w.b.window->vsync() ? "on" : "off", cap,
      100 * cpu / wall, draws / std::max(shown, 1), triangles / std::max(shown, 1));
}

std::vector<int> ParseList(const char* text) {
  std::vector<int> out;
  for (const char* p = text; *p;) {
    out.push_back(std::atoi(p));
    while (*p && *p != ',') ++p;
    if (*p) ++p;
  }
  return out;
}

std::vector<float> ParseScales(const char* text) {
  std::vector<float> out;
  for (const char* p = text; *p;) {
    out.push_back(static_cast<float>(std::atof(p)));
    while (*p && *p != ',') ++p;
    if (*p) ++p;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300, cap = 60;
  double rest = 0;
  bool memory = false, noVsync = false;
  std::string scene = "Track3";
  std::vector<int> tracks = {0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<float> scales(RenderScale::kSteps.begin(), RenderScale::kSteps.end());
  bool prePass = false, scalesGiven = false;
  std::vector<std::string> hidden;  // objects switched off before a screen at rest is measured
  app::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (a == "--tracks" && i + 1 < argc)
      tracks = ParseList(argv[++i]);
    else if (a == "--scales" && i + 1 < argc)
      scales = ParseScales(argv[++i]), scalesGiven = !scales.empty();
    else if (a == "--pre-pass")
      prePass = true;
    else if (a == "--no-minimap")
      hideMinimap = true;
    else if (a == "--memory")
      memory = true;
    else if (a == "--rest" && i + 1 < argc)
      rest = std::atof(argv[++i]);
    else if (a == "--scene" && i + 1 < argc)
      scene = argv[++i];
    else if (a == "--hide" && i + 1 < argc)
      hidden.push_back(argv[++i]);
    else if (a == "--no-vsync")
      noVsync = true;
    else if (a == "--max-fps" && i + 1 < argc)
      cap = std::atoi(argv[++i]);
    else if (a == "--size" && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &options.windowWidth, &options.windowHeight);
    else {
      std::fprintf(
          stderr,
          "usage: render_bench [--frames N] [--tracks 0,3] [--scales 1,0.5] [--pre-pass] [--size WxH] "
          "[--memory] [--no-minimap] "
          "[--rest SECONDS [--scene NAME] [--hide OBJECT]... [--max-fps N] [--no-vsync]]\n");
      return 2;
    }
  }
  Log::SetEcho(false);
  Engine engine(1);
  InstallPhysics(engine);
  options.vsync = rest > 0 && !noVsync;
  std::string error;
  if (!app::InstallWindow(engine, options, error))
    return std::fprintf(stderr, "render_bench: %s\n", error.c_str()), 1;
  WindowBackends backends{engine.GetSystem<sdl::SdlWindow>(), engine.GetSystem<gl::GlRenderer>()};
  std::printf("renderer: %s, %dx%d, frames shown from %s\n", backends.renderer->rendererName(),
              engine.screenWidth(), engine.screenHeight(),
              backends.renderer->drawsThroughTargets() ? "a present thread" : "the main thread");
  bench::PrepareContent(engine);
  Window w{&engine, backends};
  if (memory) {
    MeasureMemory(engine, w, tracks.size() == 1 ? tracks[0] : 3);
    return 0;
  }
  if (rest > 0) {
    if (scalesGiven) engine.renderScale().Set(scales.front());
    MeasureRest(engine, w, scene, rest, cap, hidden);
    return 0;
  }
  w.b.renderer->SetDepthPrePass(prePass);
  Ceiling ceiling = MeasureCeiling(w, frames);
  std::printf("%-6s %5s %7s %7s %7s %7s %8s %7s %9s %8s %6s %6s %6s %7s\n", "scene", "scale", "fps", "p50 ms",
              "p90 ms", "p99 ms", "cpu ms", "draws", "triangles", "load ms", "/empty", "/flat", "/tex",
              "main ms");
  for (int track : tracks) MeasureTrack(engine, w, track, frames, scales, ceiling);
  return 0;
}
