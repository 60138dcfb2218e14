#pragma once
// The low-poly pieces that stand around a track, each built at a frame on the ground: trees,
// rocks, buildings, lamp posts, grandstands, billboards and the start gantry. Solid parts go to
// `solid` (lit, vertex-coloured); parts that glow (lamps, lit windows, start lights) to `glow`.

#include "content/geometry/ContentRandom.h"
#include "content/geometry/MeshBuilder.h"
#include "content/tracks/TrackDef.h"

namespace content {

struct SceneryMeshes {
  engine::MeshData solid;
  engine::MeshData glow;
  engine::MeshData pools;  // soft pools of lamplight on the road at night, see-through
};

void AddTree(SceneryMeshes& m, const Frame& at, TreeKind kind, const TrackTheme& theme, ContentRandom& rng);
void AddRock(SceneryMeshes& m, const Frame& at, float size, const TrackTheme& theme, ContentRandom& rng);
// A block of `width` (along frame.right), `depth` (along frame.forward) and `height`.
void AddBuilding(SceneryMeshes& m, const Frame& at, Vector3 size, const TrackTheme& theme,
                 ContentRandom& rng);
// A post beside the road whose arm reaches over it along frame.forward; at night its light
// falls on the road, `poolHeight` above the post's foot.
void AddLamp(SceneryMeshes& m, const Frame& at, const TrackTheme& theme, float poolHeight);
// Tiered seats facing frame.forward, `length` along frame.right.
void AddGrandstand(SceneryMeshes& m, const Frame& at, float length, const TrackTheme& theme,
                   ContentRandom& rng);
void AddBillboard(SceneryMeshes& m, const Frame& at, const TrackTheme& theme, ContentRandom& rng);
// An arch over the start line, `span` wide between its posts' centres, across frame.right.
void AddStartGantry(SceneryMeshes& m, const Frame& at, float span, const TrackTheme& theme);

}  // namespace content
