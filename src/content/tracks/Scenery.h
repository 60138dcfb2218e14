#pragma once
// Places a track's scenery: the start gantry, grandstands, buildings, lamp posts, trees, rocks
// and billboards, scattered (always the same way for a track) where they keep clear of the road.

#include "content/tracks/CentreLine.h"
#include "content/tracks/SceneryPieces.h"
#include "content/tracks/Terrain.h"
#include "content/tracks/TrackDef.h"

namespace content {

SceneryMeshes BuildScenery(const TrackDef& track, const CentreLine& line, const Terrain& terrain);

}  // namespace content
