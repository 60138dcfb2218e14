#pragma once
// Everything generated for one track, built the first time it is asked for and kept for the
// run: the centre line, the race layout, the ground, the road's parts and the scenery. Loading a
// track scene a second time reuses it.

#include <memory>

#include "content/tracks/CentreLine.h"
#include "content/tracks/RaceLayout.h"
#include "content/tracks/Scenery.h"
#include "content/tracks/Terrain.h"
#include "content/tracks/TrackDef.h"
#include "content/tracks/TrackGeometry.h"

namespace content {

struct TrackData {
  explicit TrackData(const TrackDef& def);
  TrackData(const TrackData&) = delete;
  TrackData& operator=(const TrackData&) = delete;

  const TrackDef& def;
  CentreLine line;
  RaceLayout layout;
  Terrain terrain;  // refers to `def` and `line`, so the whole record stays where it was built
  engine::MeshData ground;
  TrackGeometry geometry;
  SceneryMeshes scenery;
};

// The data of track `number` (0 to kTrackCount - 1).
const TrackData& TrackDataFor(int number);

}  // namespace content
