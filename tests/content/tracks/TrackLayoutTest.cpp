// The eight circuits as drivable loops: closed, of the right size, clear of themselves except
// where a bridge carries one road over another, with waypoints, grid and racing line that meet
// what the race relies on.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackDimensions.h"

namespace content {
namespace {

// Checks each track's centre line and the waypoints, grid slots and racing line laid along it. The
// suite runs once per track number, and a test walks samples or layout entries by index, comparing
// neighbours or measuring an entry against the nearest sample. Positions along the road are
// distances from the start line, so the road just before the line has distances close to the full
// length. Limits on width come from the track dimension helpers, so they follow each sample's own
// half width.
class TrackLayout : public ::testing::TestWithParam<int> {
 protected:
  const TrackData& track = TrackDataFor(GetParam());
  // Bound to a part of track, so it must stay declared after it: members are initialised in
  // declaration order.
  const CentreLine& line = track.line;
};

TEST_P(TrackLayout, IsAClosedSmoothLoopOfRaceLength) {
  EXPECT_GE(line.length(), 600.f);
  EXPECT_LE(line.length(), 2000.f);
  for (int i = 0; i < line.count(); ++i) {
    // The last pass asks for line[count()], which has to wrap to the first sample for the closing
    // step to be measured.
    float step = Vector3::Distance(line[i].position, line[i + 1].position);
    ASSERT_NEAR(step, line.spacing(), 0.25f) << "sample " << i;
    // Rounding can push the dot product of equal directions just past 1, where acos gives NaN and
    // the comparison below would fail.
    float turn =
        std::acos(engine::Clamp(Vector3::Dot(line[i].flatForward, line[i + 1].flatForward), -1.f, 1.f));
    ASSERT_LT(turn * engine::kRad2Deg, 12.f) << "kink at sample " << i;
  }
}

TEST_P(TrackLayout, CornersAndClimbsAreDrivable) {
  for (const CentreSample& s : line.samples()) {
    // A tighter corner would fold the inside wall back on itself.
    ASSERT_LT(std::fabs(s.curvature), 1.f / (HalfCorridor(s.halfWidth) + 4.f)) << "at " << s.distance << " m";
    ASSERT_LT(std::fabs(s.forward.y), 0.10f) << "grade at " << s.distance << " m";
  }
}

TEST_P(TrackLayout, KeepsClearOfItselfExceptOverABridge) {
  int crossings = 0;
  for (int i = 0; i < line.count(); ++i)
    for (int j = i + 1; j < line.count(); ++j) {
      const CentreSample &a = line[i], &b = line[j];
      float apart = HalfCorridor(a.halfWidth) + HalfCorridor(b.halfWidth) + 1.f;
      // Samples close together along the road are near each other anyway, so they are passed over.
      // With half corridors of 8 m each, apart is 17 m and pairs less than 34 m of road apart do
      // not count.
      if (line.ArcBetween(a.distance, b.distance) < 2 * apart) continue;
      if (FlatDistance(a.position, b.position) >= apart) continue;
      ASSERT_GE(std::fabs(a.position.y - b.position.y), kBridgeClearance + kDeckThickness)
          << "the road at " << a.distance << " m runs into the road at " << b.distance << " m";
      ++crossings;
    }
  // Holds both ways: a track with a deck must cross itself, and one without must not.
  EXPECT_EQ(crossings > 0, track.def.deckAbove > 0) << "only the figure-of-eight crosses itself";
}

TEST_P(TrackLayout, GridStandsOnAStraightBeforeTheStartLine) {
  for (const CentreSample& s : line.samples()) {
    // The stretch wraps over the start line, so it takes in the end of the loop and its first 8 m.
    bool onGrid = s.distance > line.length() - GridLength() - 8.f || s.distance < 8.f;
    if (onGrid) {
      ASSERT_LT(std::fabs(s.curvature), 1.f / 400.f) << "bend at " << s.distance << " m";
    }
  }
}

TEST_P(TrackLayout, WaypointsRunInOrderAcrossTheRoadFromTheStartLine) {
  const auto& wps = track.layout.waypoints;
  ASSERT_GE(wps.size(), 8u);
  EXPECT_FLOAT_EQ(wps[0].distance, 0.f);
  for (std::size_t k = 0; k < wps.size(); ++k) {
    // The last waypoint has no successor, so its gap runs to the end of the loop, where waypoint 0
    // stands.
    float next = k + 1 < wps.size() ? wps[k + 1].distance : line.length();
    EXPECT_GT(next - wps[k].distance, 15.f) << "waypoint " << k;
    EXPECT_LT(next - wps[k].distance, 80.f) << "waypoint " << k;
    CentreSample s = line.At(wps[k].distance);
    // Wall to wall, so a car on any line drives through it, and deeper than a physics step.
    EXPECT_GE(wps[k].size.x, 2 * HalfBetweenWalls(s.halfWidth) - 0.01f);
    EXPECT_GE(wps[k].size.z, 3.f);
    Vector3 across = wps[k].rotation * Vector3::Right();
    EXPECT_NEAR(std::fabs(Vector3::Dot(across, s.right)), 1.f, 0.02f);
    // Probes both ends of the box, since a waypoint reaching a neighbouring stretch could be
    // triggered by cars there.
    for (float side : {-1.f, 1.f})
      EXPECT_FALSE(NearOtherPart(line, wps[k].position + across * (side * wps[k].size.x / 2), wps[k].distance,
                                 3 * HalfCorridor(s.halfWidth) + kWaypointDepth, 0.5f))
          << "waypoint " << k << " reaches another part of the track";
  }
  EXPECT_GT(line.length() - wps.back().distance, GridLength())
      << "the grid lies between the last waypoint and the first";
}

TEST_P(TrackLayout, GridSlotsStandOnTheRoadClearOfEachOther) {
  const auto& grid = track.layout.grid;
  // Enough for the largest field in the level catalog, ten opponents and the player.
  ASSERT_GE(grid.size(), 11u);
  std::set<float> lanes;
  for (std::size_t k = 0; k < grid.size(); ++k) {
    const GridSlot& slot = grid[k];
    EXPECT_GT(slot.distance, line.length() - GridLength() - 1.f) << "slot " << k << " before the start line";
    int i = line.Nearest(slot.position);
    float half = HalfBetweenWalls(line[i].halfWidth);
    EXPECT_LT(std::fabs(line.Lateral(i, slot.position)) + 1.1f, half - 1.f)
        << "slot " << k << " too near a wall";
    EXPECT_NEAR(slot.position.y, line[i].position.y, 0.2f);
    // Rounded to tenths so that float noise does not make extra columns: 2.49 and 2.51 both become
    // 25.
    lanes.insert(std::round(slot.lateral * 10));
    for (std::size_t j = 0; j < k; ++j)
      EXPECT_GT(Vector3::Distance(slot.position, grid[j].position), 4.4f) << "slots " << j << " and " << k;
    if (k > 0) {
      EXPECT_NE(slot.lateral > 0, grid[k - 1].lateral > 0) << "columns alternate";
    }
  }
  EXPECT_EQ(lanes.size(), 2u);
}

TEST_P(TrackLayout, RouteRunsRoundInsideTheRoad) {
  const auto& route = track.layout.route;
  // Steps of at most 4 m need at least a quarter as many points as the loop has metres, so 1000 m
  // takes more than 250.
  ASSERT_GT(route.size(), line.length() / 4.f);
  for (std::size_t k = 0; k < route.size(); ++k) {
    float step = Vector3::Distance(route[k], route[(k + 1) % route.size()]);
    ASSERT_GE(step, 2.f) << "point " << k;
    ASSERT_LE(step, 4.f) << "point " << k;
    int i = line.Nearest(route[k]);
    ASSERT_LE(std::fabs(line.Lateral(i, route[k])), line[i].halfWidth - kRouteMargin + 0.1f) << "point " << k;
    ASSERT_NEAR(route[k].y, line[i].position.y, 0.3f) << "point " << k;
  }
  EXPECT_LT(FlatDistance(route[0], line[0].position), line[0].halfWidth);
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackLayout, ::testing::Range(0, kTrackCount));

}  // namespace
}  // namespace content
