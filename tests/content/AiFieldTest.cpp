// A field of computer drivers racing together on every track, at a beginner's mistakes (the
// most they make): nobody gets stuck, nobody reverses for long, the field is put back on the
// road at most once, and the same start gives the same race.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/support/LapCounter.h"
#include "content/support/TrackWorld.h"
#include "platform/vehicle/AIDriver.h"

namespace content {
namespace {

using testing::LapCounter;
using vehicle::AIDriver;
using vehicle::CarController;

constexpr std::array<int, 5> kModels = {0, 3, 5, 7, 9};  // slow to fast, so the fast ones pass
constexpr float kTopSpeed[10] = {6, 7, 9, 10, 10, 12, 13, 15, 16, 18};
constexpr int kLaps = 2;
constexpr float kStep = engine::Clock::kStepSeconds;

struct Racer {
  CarController* car = nullptr;
  AIDriver* driver = nullptr;
  LapCounter* counter = nullptr;
  float backingOut = 0.f, longestBackOut = 0.f;
  float progressAt = 0.f, stalled = 0.f, longestStall = 0.f;
};

// What a car did, kept after its world is gone.
struct CarResult {
  std::vector<float> lapEnds;
  int rescues = 0;
  float longestBackOut = 0.f, longestStall = 0.f;
  engine::Vector3 end;
};

struct FieldRun {
  std::vector<CarResult> cars;
  float seconds = 0.f;
};

void Watch(Racer& r) {
  r.backingOut = r.driver->isBackingOut() ? r.backingOut + kStep : 0.f;
  r.longestBackOut = std::max(r.longestBackOut, r.backingOut);
  if (r.driver->distanceDriven() > r.progressAt + 2.f) {
    r.progressAt = r.driver->distanceDriven();
    r.stalled = 0.f;
  } else if (r.counter->lapEnds.size() < kLaps) {
    r.stalled += kStep;
    r.longestStall = std::max(r.longestStall, r.stalled);
  }
}

// The field on the first grid slots, held for the start lights, then raced until every car has
// done its laps or the time is up.
FieldRun RaceField(int track, float mistakes) {
  testing::TrackWorld w(track);
  FieldRun run;
  std::vector<Racer> racers;
  int waypoints = engine::SceneObject::Find("Waypoints Container")->transform().childCount();
  for (std::size_t k = 0; k < kModels.size(); ++k) {
    engine::SceneObject* object = w.SpawnOnGrid(kModels[k], static_cast<int>(k));
    Racer r;
    r.car = object->GetComponent<CarController>();
    testing::TrackWorld::MakeOpponent(*r.car, kTopSpeed[kModels[k]]);
    r.car->inputEnabled = false;
    r.driver = object->AddComponent<AIDriver>();
    r.driver->mistakes = mistakes;
    r.counter = object->AddComponent<LapCounter>();
    r.counter->waypoints = waypoints;
    racers.push_back(r);
  }
  w.Steps(200);
  for (Racer& r : racers) r.car->inputEnabled = true;
  auto done = [&] {
    return std::all_of(racers.begin(), racers.end(),
                       [](const Racer& r) { return r.counter->lapEnds.size() >= kLaps; });
  };
  for (int step = 0; step < 50 * 600 && !done(); ++step) {
    w.Steps(1);
    run.seconds += kStep;
    for (Racer& r : racers) {
      Watch(r);
      if (r.counter->lapEnds.size() >= kLaps) r.car->inputEnabled = false;
    }
  }
  for (const Racer& r : racers)
    run.cars.push_back({r.counter->lapEnds, r.driver->recoveries(), r.longestBackOut, r.longestStall,
                        r.car->transform().position()});
  return run;
}

class AiField : public ::testing::TestWithParam<int> {};

TEST_P(AiField, EveryCarDoesItsLapsWithoutGettingStuck) {
  FieldRun run = RaceField(GetParam(), 1.f);
  int rescues = 0;
  for (std::size_t k = 0; k < run.cars.size(); ++k) {
    const CarResult& c = run.cars[k];
    SCOPED_TRACE("car " + std::to_string(kModels[k]));
    EXPECT_EQ(c.lapEnds.size(), static_cast<std::size_t>(kLaps));
    EXPECT_LE(c.longestBackOut, 5.f);
    EXPECT_LE(c.longestStall, 15.f);
    rescues += c.rescues;
  }
  EXPECT_LE(rescues, 1) << "put back on the road in " << kLaps * kModels.size() << " laps";
}

INSTANTIATE_TEST_SUITE_P(Tracks, AiField, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Track" + std::to_string(info.param);
                         });

TEST(AiField, TheSameStartGivesTheSameRace) {
  FieldRun a = RaceField(5, 0.6f), b = RaceField(5, 0.6f);
  ASSERT_EQ(a.seconds, b.seconds);
  for (std::size_t k = 0; k < a.cars.size(); ++k) {
    EXPECT_EQ(a.cars[k].lapEnds, b.cars[k].lapEnds) << k;
    EXPECT_EQ(a.cars[k].end.x, b.cars[k].end.x) << k;
    EXPECT_EQ(a.cars[k].end.z, b.cars[k].end.z) << k;
  }
}

}  // namespace
}  // namespace content
