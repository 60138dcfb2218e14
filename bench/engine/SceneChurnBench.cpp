// What the engine core costs around the game's own code: loading a scene (the last one's objects
// disabled, destroyed and freed, the new one built and created) and one frame of a scene at run
// time. The scene is race-sized: 300 roots with 6 children each, two components on every object
// (one with a per-frame hook, one without), and a timed task on every tenth object.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build
//   build/bench/nc_bench_engine

#include <benchmark/benchmark.h>

#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

namespace {

class Ticking : public engine::Component {
 public:
  int frames = 0;
  engine::Task Blink() {
    for (;;) co_await engine::WaitSeconds(0.25f);
  }

 protected:
  void OnFrame() override { ++frames; }
};

class Still : public engine::Component {};

constexpr int kRoots = 300, kChildren = 6;

void BuildScene() {
  for (int r = 0; r < kRoots; ++r) {
    engine::SceneObject* root = engine::SceneObject::Create("Root " + std::to_string(r));
    for (int c = 0; c <= kChildren; ++c) {
      engine::SceneObject* o =
          c == 0 ? root : engine::SceneObject::Create("Child " + std::to_string(c), root);
      o->AddComponent<Ticking>();
      o->AddComponent<Still>();
    }
  }
}

// Starts the tasks once the scene is created, as components starting their work would.
void StartTasks() {
  int n = 0;
  for (Ticking* t : engine::SceneObject::FindAll<Ticking>())
    if (n++ % 10 == 0) t->StartTask("Blink", t->Blink());
}

void BM_LoadScene(benchmark::State& state) {
  testing_support::HeadlessWorld w;
  w.engine.scenes().Register(0, "A", BuildScene);
  w.engine.scenes().Register(1, "B", BuildScene);
  w.engine.LoadScene(0);
  int next = 1;
  for (auto _ : state) {
    StartTasks();
    w.engine.LoadScene(next);
    next = 1 - next;
  }
  state.counters["objects"] = kRoots * (kChildren + 1);
}

void BM_Frame(benchmark::State& state) {
  testing_support::HeadlessWorld w;
  w.engine.scenes().Register(0, "A", BuildScene);
  w.engine.LoadScene(0);
  StartTasks();
  w.Frames(2);
  for (auto _ : state) w.Frames(1);
}

BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
