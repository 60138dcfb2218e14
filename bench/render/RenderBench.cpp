// The render benchmark: 11 cars racing round a track-sized circuit of thousands of static pieces
// under a full race HUD, drawn offscreen and uncapped; prints frames per second and frame-time
// percentiles. With --rest SECONDS it instead shows a still scene with vsync and the frame cap on,
// as the game does by default, and prints the processor time it used.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench/render_bench
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench/render_bench --rest 10

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"

using namespace engine;
namespace meshes = engine::meshes;

namespace {

struct Track {
  std::vector<Vector3> centre;
  float length = 0;
  Vector3 At(float d, Vector3* forward) const {
    d = std::fmod(d, length);
    if (d < 0) d += length;
    for (std::size_t i = 0; i < centre.size(); ++i) {
      Vector3 a = centre[i], b = centre[(i + 1) % centre.size()];
      float seg = Vector3::Distance(a, b);
      if (d <= seg) {
        *forward = (b - a).Normalized();
        return Vector3::Lerp(a, b, d / seg);
      }
      d -= seg;
    }
    *forward = Vector3::Forward();
    return centre.front();
  }
};

// A 2.3 km circuit: a wobbly oval with a hill, 480 points.
Track MakeTrack() {
  Track t;
  for (int i = 0; i < 480; ++i) {
    float a = 2 * kPi * i / 480;
    float r = 360 + 40 * std::sin(3 * a) + 25 * std::cos(5 * a);
    t.centre.push_back({std::cos(a) * r * 1.2f, 6 * std::sin(2 * a) + 6, std::sin(a) * r});
  }
  for (std::size_t i = 0; i < t.centre.size(); ++i)
    t.length += Vector3::Distance(t.centre[i], t.centre[(i + 1) % t.centre.size()]);
  return t;
}

void Static(SceneObject* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m))->isStatic = true;
}

// The circuit as separate pieces, as a track builder makes it: road, kerb and wall segments every
// few points, trees and posts along it, and the ground.
void BuildScenery(const Track& t) {
  auto road = Material::Create(Color::Rgb(60, 62, 68));
  auto kerbRed = Material::Create(Color::Rgb(200, 40, 40)),
       kerbWhite = Material::Create(Color::Rgb(235, 235, 235));
  auto wall = Material::Create(Color::Rgb(150, 150, 160));
  auto grass = Material::Create(Color::Rgb(70, 130, 60));
  auto trunk = Material::Create(Color::Rgb(110, 80, 50)), leaves = Material::Create(Color::Rgb(40, 110, 50));
  auto post = Material::Create(Color::Rgb(240, 200, 40));

  Static(SceneObject::Create("Ground"), Mesh::Create(meshes::Plane(2000, 1600, 8, 8)), grass);
  const int n = static_cast<int>(t.centre.size());
  auto left = meshes::OffsetPath(t.centre, -6.5f, true), right = meshes::OffsetPath(t.centre, 6.5f, true);
  auto wallL = meshes::OffsetPath(t.centre, -9.f, true), wallR = meshes::OffsetPath(t.centre, 9.f, true);
  int pieces = 0;
  for (int i = 0; i < n; i += 2) {
    std::vector<Vector3> c, l, r, wl, wr;
    for (int k = 0; k <= 2; ++k) {
      int j = (i + k) % n;
      c.push_back(t.centre[j]), l.push_back(left[j]), r.push_back(right[j]), wl.push_back(wallL[j]),
          wr.push_back(wallR[j]);
    }
    Static(SceneObject::Create("Road"), Mesh::Create(meshes::Ribbon(c, {meshes::RoadProfile(12), false, 4})),
           road);
    auto& kerb = (i / 2) % 2 ? kerbRed : kerbWhite;
    Static(SceneObject::Create("KerbL"), Mesh::Create(meshes::Ribbon(l, {meshes::KerbProfile(1.2f, 0.08f)})),
           kerb);
    Static(SceneObject::Create("KerbR"), Mesh::Create(meshes::Ribbon(r, {meshes::KerbProfile(1.2f, 0.08f)})),
           kerb);
    Static(SceneObject::Create("WallL"), Mesh::Create(meshes::Ribbon(wl, {meshes::WallProfile(0.4f, 1.f)})),
           wall);
    Static(SceneObject::Create("WallR"), Mesh::Create(meshes::Ribbon(wr, {meshes::WallProfile(0.4f, 1.f)})),
           wall);
    pieces += 5;
  }
  auto trunkMesh = Mesh::Create(meshes::Cylinder(0.3f, 3, 6)),
       crown = Mesh::Create(meshes::Sphere(2.f, 7, 4));
  auto postMesh = Mesh::Create(meshes::Box({0.3f, 1.4f, 0.3f}));
  for (int i = 0; i < n; i += 2) {
    for (float side : {-1.f, 1.f}) {
      Vector3 f;
      Vector3 p = t.At(t.length * i / n, &f);
      Vector3 rightDir = Vector3::Cross(Vector3::Up(), f).Normalized();
      Vector3 at = p + rightDir * (side * (16.f + 6.f * ((i * 7) % 5)));
      SceneObject* tree = SceneObject::Create("Tree");
      tree->transform().SetPosition(at + Vector3(0, 1.5f, 0));
      Static(tree, trunkMesh, trunk);
      SceneObject* top = SceneObject::Create("Crown", tree);
      top->transform().SetLocalPosition({0, 2.5f, 0});
      Static(top, crown, leaves);
      SceneObject* marker = SceneObject::Create("Post");
      marker->transform().SetPosition(p + rightDir * (side * 10.f) + Vector3(0, 0.7f, 0));
      Static(marker, postMesh, post);
      pieces += 3;
    }
  }
  std::printf("scenery: %d static pieces\n", pieces + 1);
}

struct Car {
  SceneObject* root;
  std::vector<Transform*> wheels;
  float distance, speed;
};

Car MakeCar(int index, const std::shared_ptr<Mesh>& wheel, const std::shared_ptr<Material>& tyre,
            const std::shared_ptr<Material>& glass, const std::shared_ptr<Material>& lamp) {
  Car car;
  car.root = SceneObject::Create("Car" + std::to_string(index));
  car.root->AddComponent<BlobShadow>();
  auto paint =
      Material::Create(Color(0.3f + 0.07f * index, 0.9f - 0.08f * index, 0.2f + 0.05f * (index % 4)));
  SceneObject* body = SceneObject::Create("Body", car.root);
  body->transform().SetLocalPosition({0, 0.55f, 0});
  body->AddComponent<MeshRenderer>(Mesh::Create(meshes::Box({1.8f, 0.6f, 4.2f})), paint);
  SceneObject* cabin = SceneObject::Create("Cabin", car.root);
  cabin->transform().SetLocalPosition({0, 1.05f, -0.3f});
  cabin->AddComponent<MeshRenderer>(Mesh::Create(meshes::Box({1.5f, 0.5f, 2.0f})), glass);
  for (float x : {-0.4f, 0.4f}) {
    SceneObject* l = SceneObject::Create("Lamp", car.root);
    l->transform().SetLocalPosition({x * 2, 0.6f, 2.11f});
    l->AddComponent<MeshRenderer>(Mesh::Create(meshes::Box({0.3f, 0.15f, 0.05f})), lamp);
  }
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.35f, 1.35f}) {
      SceneObject* w = SceneObject::Create("Wheel", car.root);
      w->transform().SetLocalPosition({x, 0.35f, z});
      w->AddComponent<MeshRenderer>(wheel, tyre);
      car.wheels.push_back(&w->transform());
    }
  car.distance = index * 9.f;
  car.speed = 38.f + index * 0.7f;
  return car;
}

// The race HUD: position, lap and timer labels, the nitro gauge, four buttons with icons and
// labels, the start lights, a standings list and a minimap.
std::vector<ui::Text*> BuildHud() {
  std::vector<ui::Text*> changing;
  SceneObject* canvas = SceneObject::Create("RaceUI");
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

}  // namespace

int main(int argc, char** argv) {
  int frames = 600, width = 1280, height = 720;
  double rest = 0;
  bool noVsync = false;
  int cap = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (a == "--rest" && i + 1 < argc)
      rest = std::atof(argv[++i]);
    else if (a == "--no-vsync")
      noVsync = true;
    else if (a == "--max-fps" && i + 1 < argc)
      cap = std::atoi(argv[++i]);
    else if (a == "--size" && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    else {
      std::fprintf(
          stderr,
          "usage: render_bench [--frames N] [--size WxH] [--rest SECONDS [--max-fps N] [--no-vsync]]\n");
      return 2;
    }
  }
  Log::SetEcho(false);
  Engine engine(1);
  std::string error;
  auto window = sdl::SdlWindow::Create({width, height, false, rest > 0 && !noVsync, "render bench"}, error);
  if (!window) return std::fprintf(stderr, "render_bench: %s\n", error.c_str()), 1;
  auto renderer = gl::GlRenderer::Create({}, error);
  if (!renderer) return std::fprintf(stderr, "render_bench: %s\n", error.c_str()), 1;
  std::printf("renderer: %s, %dx%d\n", renderer->rendererName(), width, height);
  gl::GlRenderer* r = engine.AddSystem(std::move(renderer));
  sdl::SdlWindow* w = engine.AddSystem(std::move(window));
  engine.AddSystem(std::make_unique<ui::UiSystem>());

  Track track = MakeTrack();
  engine.scenes().Register(0, "Bench", [] {});
  engine.LoadScene(0);
  engine.world().BeginBuild();
  SceneObject* sun = SceneObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->fogEnd = 500;
  BuildScenery(track);
  auto wheel = Mesh::Create(meshes::Merge({}));
  {
    MeshData cyl = meshes::Cylinder(0.35f, 0.3f, 14);
    wheel->SetData(meshes::Merge({{&cyl, Matrix4::TRS({}, Quaternion::Euler(0, 0, 90), Vector3::One())}}));
  }
  auto tyre = Material::Create(Color::Rgb(25, 25, 25)), glass = Material::Create(Color::Rgb(40, 60, 80));
  auto lamp = Material::Create(Color::Rgb(255, 240, 200));
  lamp->emissive = Color(0.6f, 0.6f, 0.5f);
  std::vector<Car> cars;
  for (int i = 0; i < 11; ++i) cars.push_back(MakeCar(i, wheel, tyre, glass, lamp));
  SceneObject* camObject = SceneObject::Create("ChaseCamera");
  camObject->AddComponent<Camera>()->farClip = 800;
  std::vector<ui::Text*> hud = BuildHud();
  engine.world().EndBuild();
  r->OnSceneLoaded(0);
  std::printf("static batches: %zu\n", RenderWorld::staticBatches().size());

  auto place = [&](float seconds) {
    for (Car& c : cars) {
      c.distance += c.speed * seconds;
      Vector3 f;
      Vector3 p = track.At(c.distance, &f);
      c.root->transform().SetPositionAndRotation(p, Quaternion::LookRotation(f));
      for (Transform* wt : c.wheels) wt->Rotate({c.speed * seconds * 160, 0, 0});
    }
    Transform& lead = cars[0].root->transform();
    camObject->transform().SetPosition(lead.position() - lead.forward() * 6.f + Vector3(0, 2.4f, 0));
    camObject->transform().LookAt(lead.position() + Vector3(0, 1, 0));
  };

  if (rest > 0) {
    // At rest: the scene does not change; vsync and the default frame cap hold the loop.
    place(0);
    app::FramePacer pacer(cap);
    auto start = std::chrono::steady_clock::now();
    double cpu0 = CpuSeconds();
    int shown = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < rest) {
      engine.RunFrame(1.f / 60);
      w->Present();
      r->FramePresented();
      pacer.Wait();
      ++shown;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = CpuSeconds() - cpu0;
    std::printf("at rest for %.1f s: %d frames (%.1f fps), vsync %s, cap %d: CPU %.1f%% of one core\n", wall,
                shown, shown / wall, w->vsync() ? "on" : "off", cap, 100 * cpu / wall);
    return 0;
  }

  std::vector<double> times;
  times.reserve(frames);
  char timer[32];
  double cpuStart = 0;
  for (int i = -60; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    place(1.f / 60);
    // The timer and lap change every frame here: the worst case for the text cache.
    std::snprintf(timer, sizeof timer, "%02d:%05.2f", (i + 60) / 3600, std::fmod((i + 60) / 60.0, 60.0));
    hud[2]->text = timer;
    hud[1]->text = "Lap " + std::to_string(1 + (i + 60) / 400) + "/3";
    engine.RunFrame(1.f / 60);
    w->Present();
    r->FramePresented();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (i >= 0) times.push_back(ms);
    if (i == -1) cpuStart = CpuSeconds();
  }
  double total = 0;
  for (double t : times) total += t;
  const RenderStats& s = RenderWorld::stats();
  std::printf("%d frames: %.1f fps; frame time ms: mean %.2f, p50 %.2f, p90 %.2f, p99 %.2f, max %.2f\n",
              frames, 1000.0 * frames / total, total / frames, Percentile(times, 0.5), Percentile(times, 0.9),
              Percentile(times, 0.99), Percentile(times, 1.0));
  std::printf("CPU per frame: %.2f ms (all threads)\n", (CpuSeconds() - cpuStart) * 1000 / frames);
  std::printf("last frame: %d draw calls (%d UI), %d triangles\n", s.drawCalls, s.uiDrawCalls, s.triangles);
  return 0;
}
