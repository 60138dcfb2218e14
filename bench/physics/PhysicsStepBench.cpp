// The cost of one physics step of a race: AI cars lapping the test circuit, built as a
// track-sized triangle mesh of 12,800 triangles (ground 9,248, wall blocks 3,552). Each iteration is one
// engine frame of 0.02 s, which holds exactly one physics step with every car's controller and AI driver.
// "x_realtime" is how many seconds of race one second of processor time simulates.
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build
//   build/bench/nc_bench_physics

#include <benchmark/benchmark.h>

#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"
#include "support/TestCircuit.h"

namespace {

void BM_PhysicsStepAICars(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  testing_support::PhysicsTestWorld w;
  testing_support::CircuitOptions options;
  options.groundCells = 68;    // 2 x 68 x 68 = 9,248 triangles
  options.wallsAsMesh = true;  // 296 blocks of 12
  testing_support::TestCircuit circuit(options);
  for (int i = 0; i < cars; ++i) {
    engine::SceneObject* car = testing_support::SpawnTestCar(circuit.StartPosition(i));
    auto* controller = car->GetComponent<vehicle::CarController>();
    float rating = 6.f + static_cast<float>(i % 7) * 2.f;
    controller->baseSteeringAngle = 63.f;
    controller->brakeTorque = 7200.f;
    controller->maxSpeed = rating / 10.f * 500.f;
    controller->engineTorque = rating / 10.f * 10000.f;
    controller->RebuildTorqueCurve();
    car->AddComponent<vehicle::AIDriver>();
  }
  w.Seconds(5.f);  // off the grid and spread out
  for (auto _ : state) w.Steps(1);
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * engine::Clock::kStepSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PhysicsStepAICars)->Arg(1)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
