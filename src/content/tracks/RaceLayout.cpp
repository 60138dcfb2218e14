#include "content/tracks/RaceLayout.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/RacingLine.h"
#include "content/tracks/TrackDimensions.h"

namespace content {

namespace {

using engine::Quaternion;

// The box of a waypoint at `distance`, across the road from wall to wall.
WaypointPlacement MakeWaypoint(const CentreLine& line, float distance) {
  CentreSample s = line.At(distance);
  WaypointPlacement w;
  w.position = s.position;
  w.rotation = Quaternion::LookRotation(s.forward);
  w.size = {2 * HalfBetweenWalls(s.halfWidth), kWaypointHeight, kWaypointDepth};
  w.distance = s.distance;
  return w;
}

// A waypoint must touch only its own stretch of road: not the far leg of a hairpin, not the road
// over or under it.
bool Clear(const CentreLine& line, float distance) {
  CentreSample s = line.At(distance);
  float half = HalfCorridor(s.halfWidth);
  for (float across : {-half, 0.f, half})
    for (float along : {-kWaypointDepth / 2, kWaypointDepth / 2}) {
      Vector3 p = s.position + s.right * across + s.flatForward * along;
      if (NearOtherPart(line, p, distance, 3 * half + kWaypointDepth, 1.f)) return false;
    }
  return true;
}

std::vector<WaypointPlacement> PlaceWaypoints(const CentreLine& line) {
  // Waypoint 0 on the start line; the others spread evenly up to the back of the grid, each
  // moved a little along the road where its first place is not clear.
  float span = line.length() - GridLength() - 6.f;
  int count = std::max(8, static_cast<int>(std::lround(span / kWaypointSpacing)) + 1);
  std::vector<WaypointPlacement> out{MakeWaypoint(line, 0)};
  for (int k = 1; k < count; ++k) {
    float nominal = span * k / (count - 1);
    for (float nudge : {0.f, 4.f, -4.f, 8.f, -8.f, 12.f, -12.f, 16.f, -16.f, 20.f, -20.f}) {
      float d = std::min(nominal + nudge, span);
      if (d > out.back().distance + 10.f && Clear(line, d)) {
        out.push_back(MakeWaypoint(line, d));
        break;
      }
    }
  }
  return out;
}

// Which side the first corner turns to: the pole slot is on its inside.
float PoleSide(const CentreLine& line) {
  float turn = 0;
  for (int i = 0; i < line.count() && line[i].distance < 250.f; ++i)
    turn += line[i].curvature * line.spacing();
  return turn >= 0 ? 1.f : -1.f;
}

std::vector<GridSlot> PlaceGrid(const CentreLine& line) {
  std::vector<GridSlot> out;
  float side = PoleSide(line);
  for (int i = 0; i < kGridSlots; ++i) {
    float behind = kGridFirstRow + i * kGridStep;
    CentreSample s = line.At(line.length() - behind);
    GridSlot slot;
    slot.lateral = (i % 2 == 0 ? side : -side) * s.halfWidth / 2;
    slot.position = s.position + s.right * slot.lateral;
    slot.forward = s.flatForward;
    slot.distance = s.distance;
    out.push_back(slot);
  }
  return out;
}

}  // namespace

bool NearOtherPart(const CentreLine& line, Vector3 p, float distance, float reach, float margin) {
  for (int j : line.Near(p, 40.f)) {
    const CentreSample& o = line[j];
    if (line.ArcBetween(o.distance, distance) <= reach) continue;
    if (std::fabs(o.position.y - p.y) >= kBridgeClearance) continue;
    if (FlatDistance(o.position, p) < HalfCorridor(o.halfWidth) + margin) return true;
  }
  return false;
}

RaceLayout BuildRaceLayout(const CentreLine& line) {
  RaceLayout layout;
  layout.waypoints = PlaceWaypoints(line);
  layout.grid = PlaceGrid(line);
  layout.route = RacingLinePoints(line, kRouteMargin, kRouteSpacing);
  return layout;
}

}  // namespace content
