// A computer driver takes the slowest and the fastest car two laps round every track, through
// every waypoint in order, without being put back on the road, in a time that fits the track.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/support/LapCounter.h"
#include "content/support/TrackWorld.h"
#include "content/tracks/TrackDef.h"
#include "platform/vehicle/AIDriver.h"

namespace content {
namespace {

using testing::LapCounter;

struct LapCase {
  int track;
  int car;
  float topSpeed;  // the car's catalog rating, which sets its engine as the race does
  float lo, hi;    // seconds for two laps from a standing start on the pole slot
};

// clang-format off
// The windows of the two cars do not overlap: the fastest car is clearly the faster on every track.
const LapCase kCases[] = {
    {0, 0, 6, 67, 85},   {0, 9, 18, 46, 59},    // Sunset Speedway
    {1, 0, 6, 124, 157}, {1, 9, 18, 96, 122},   // Harbour Streets
    {2, 0, 6, 130, 165}, {2, 9, 18, 99, 125},   // Alpine Pass
    {3, 0, 6, 102, 130}, {3, 9, 18, 74, 94},    // Crossover
    {4, 0, 6, 98, 124},  {4, 9, 18, 66, 84},    // Coastal Sweepers
    {5, 0, 6, 116, 147}, {5, 9, 18, 89, 113},   // Hairpin Hills
    {6, 0, 6, 116, 148}, {6, 9, 18, 88, 112},   // Desert Canyon
    {7, 0, 6, 68, 87},   {7, 9, 18, 53, 67},    // Neon Docks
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
