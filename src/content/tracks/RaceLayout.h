#pragma once
// Where a race's pieces stand on a track: the waypoints the lap counting needs, the starting
// grid before the first of them and the line the computer drivers follow.

#include <vector>

#include "content/tracks/CentreLine.h"
#include "platform/engine/core/Math.h"

namespace content {

// A trigger volume across the road. `position` is the middle of the road surface; the box of
// `size` (x across, y up, z along) stands on it, turned with `rotation` (its +Z along the road).
struct WaypointPlacement {
  Vector3 position;
  engine::Quaternion rotation;
  Vector3 size;
  float distance = 0;  // along the centre line from the start line
};

// A car's place on the grid: on the road surface, facing along the road.
struct GridSlot {
  Vector3 position;
  Vector3 forward;
  float distance = 0;  // along the centre line
  float lateral = 0;   // from the centre line, positive to the right
};

struct RaceLayout {
  std::vector<WaypointPlacement> waypoints;  // in lap order; the first is the start and finish line
  std::vector<GridSlot> grid;                // pole position first
  std::vector<Vector3> route;                // the racing line, in driving order, from the start line
};

RaceLayout BuildRaceLayout(const CentreLine& line);

// Whether a point is on another part of the circuit than the stretch around `distance` (within
// `reach` of it along the line): the far leg of a hairpin, the road under a bridge.
bool NearOtherPart(const CentreLine& line, Vector3 p, float distance, float reach, float margin);

}  // namespace content
