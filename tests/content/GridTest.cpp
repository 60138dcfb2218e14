// Eleven cars spawned on the grid of every track settle on their wheels where they were put,
// clear of each other and of the walls.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/support/TrackWorld.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackDimensions.h"
#include "platform/engine/physics/BoxCollider.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The parameter is the track number.
class FullGrid : public ::testing::TestWithParam<int> {};

// Places the cars first, lets physics run, then compares where they stand with where they were
// put.
TEST_P(FullGrid, ElevenCarsStandClear) {
  testing::TrackWorld w(GetParam());
  const CentreLine& line = TrackDataFor(GetParam()).line;
  std::vector<SceneObject*> cars;
  std::vector<Vector3> placed;
  for (int slot = 0; slot < 11; ++slot) {
    // Eleven slots share ten models, so slot 10 gets model 0 again.
    cars.push_back(w.SpawnOnGrid(slot % 10, slot));
    // Without input a car can move only by settling or by being pushed, which is what the distance
    // check below looks for.
    cars.back()->GetComponent<vehicle::CarController>()->inputEnabled = false;
    // Taken before any step, as the reference for the settled position.
    placed.push_back(cars.back()->transform().position());
  }
  w.Steps(100);
  for (std::size_t k = 0; k < cars.size(); ++k) {
    engine::Transform& t = cars[k]->transform();
    auto* controller = cars[k]->GetComponent<vehicle::CarController>();
    EXPECT_EQ(controller->groundedWheels(), 4) << "car " << k;
    // The y of a unit up vector is the cosine of the tilt, so 0.99 allows about 8 degrees.
    EXPECT_GT(t.up().y, 0.99f) << "car " << k << " stands level";
    EXPECT_LT(FlatDistance(t.position(), placed[k]), 0.2f) << "car " << k << " was not pushed";
    int i = line.Nearest(t.position());
    Vector3 size = cars[k]->GetComponent<engine::BoxCollider>()->size();
    // How far the car's outer edge is from the centre line: 2 off the line with a box 2 wide gives
    // 3, so the wall must be more than 4 out.
    float side = std::fabs(line.Lateral(i, t.position())) + size.x / 2;
    EXPECT_GT(HalfBetweenWalls(line[i].halfWidth) - side, 1.f) << "car " << k << " is clear of the wall";
    // Looking only at earlier cars takes each pair once, 55 pairs for eleven cars. Centres must be
    // more than a box length and 0.3 apart, even for cars side by side.
    for (std::size_t j = 0; j < k; ++j)
      EXPECT_GT(Vector3::Distance(t.position(), cars[j]->transform().position()), size.z + 0.3f)
          << k << " and " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, FullGrid, ::testing::Range(0, kTrackCount));

}  // namespace
}  // namespace content
