// A computer driver takes the slowest and the fastest car two laps round every track, through
// every waypoint in order, without being put back on the road, in a time that fits the track.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/support/TrackWorld.h"
#include "content/tracks/TrackDef.h"
#include "platform/engine/physics/Collider.h"
#include "platform/vehicle/AIDriver.h"

namespace content {
namespace {

// Counts waypoints and laps by the race's rules: waypoint 0 at any time, otherwise only the
// next one; a lap when waypoint 0 is crossed with every waypoint of the lap recorded.
class LapCounter : public engine::Component {
 public:
  int waypoints = 0;
  int last = -1;
  std::vector<int> lap;
  int skipped = 0;  // waypoints met out of order
  std::vector<float> lapEnds;
  float clock = 0;

 protected:
  void OnPhysicsStep() override { clock += engine::Clock::kStepSeconds; }
  void OnTriggerEntered(const engine::Collider& other) override {
    if (!other.sceneObject().CompareTag("waypoint")) return;
    int number = std::stoi(other.sceneObject().name().substr(std::string("Waypoint ").size()));
    if (number != last + 1 && number != 0) {
      ++skipped;
      return;
    }
    if (number == 0 && static_cast<int>(lap.size()) == waypoints) lapEnds.push_back(clock);
    if (number == 0) lap.clear();
    lap.push_back(number);
    last = number;
  }
};

struct LapCase {
  int track;
  int car;
  float topSpeed;  // the car's catalog rating, which sets its engine as the race does
  float lo, hi;    // seconds for two laps from a standing start on the pole slot
};

// clang-format off
const LapCase kCases[] = {
    {0, 0, 6, 70, 90},   {0, 9, 18, 63, 81},    // Sunset Speedway
    {1, 0, 6, 131, 167}, {1, 9, 18, 119, 151},  // Harbour Streets
    {2, 0, 6, 137, 175}, {2, 9, 18, 124, 159},  // Alpine Pass
    {3, 0, 6, 107, 137}, {3, 9, 18, 98, 125},   // Crossover
    {4, 0, 6, 103, 132}, {4, 9, 18, 95, 121},   // Coastal Sweepers
    {5, 0, 6, 122, 155}, {5, 9, 18, 110, 140},  // Hairpin Hills
    {6, 0, 6, 123, 156}, {6, 9, 18, 112, 143},  // Desert Canyon
    {7, 0, 6, 72, 92},   {7, 9, 18, 66, 84},    // Neon Docks
};
// clang-format on

std::string Name(const ::testing::TestParamInfo<LapCase>& info) {
  return "Track" + std::to_string(info.param.track) + "Car" + std::to_string(info.param.car);
}

class AiLaps : public ::testing::TestWithParam<LapCase> {};

TEST_P(AiLaps, TwoCleanLapsInOrderWithinTheTracksTime) {
  const LapCase& c = GetParam();
  testing::TrackWorld w(c.track);
  engine::SceneObject* car = w.SpawnOnGrid(c.car, 0);
  testing::TrackWorld::MakeOpponent(*car->GetComponent<vehicle::CarController>(), c.topSpeed);
  auto* counter = car->AddComponent<LapCounter>();
  counter->waypoints = engine::SceneObject::Find("Waypoints Container")->transform().childCount();
  auto* driver = car->AddComponent<vehicle::AIDriver>();
  for (int step = 0; step < 50 * 2 * static_cast<int>(c.hi) && counter->lapEnds.size() < 2; ++step)
    w.Steps(1);
  ASSERT_EQ(counter->lapEnds.size(), 2u) << counter->lap.size() << " waypoints into the lap after "
                                         << counter->clock << " s, the last waypoint " << counter->last;
  EXPECT_EQ(counter->skipped, 0) << "every waypoint in order";
  EXPECT_EQ(driver->recoveries(), 0) << "never put back on the road";
  float race = counter->lapEnds[1];
  RecordProperty("raceSeconds", std::to_string(race));
  EXPECT_GE(race, c.lo);
  EXPECT_LE(race, c.hi);
}

INSTANTIATE_TEST_SUITE_P(Tracks, AiLaps, ::testing::ValuesIn(kCases), Name);

}  // namespace
}  // namespace content
