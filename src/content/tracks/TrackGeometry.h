#pragma once
// The built parts of a track, generated from its centre line: what is drawn and what the cars
// collide with. Each part is one mesh in world space; the scene gives each its own material.

#include <vector>
#include "content/tracks/CentreLine.h"
#include "content/tracks/RaceLayout.h"
#include "content/tracks/Terrain.h"
#include "content/tracks/TrackDef.h"

#include "platform/engine/render/MeshData.h"

namespace content {

struct TrackGeometry {
  engine::MeshData road;  // asphalt: u across the road 0..1 (painted edges near 0 and 1), v along, 10 m per 1
  engine::MeshData markings;  // paint on the road: the start line's chequers and the grid boxes
  engine::MeshData kerbs;     // striped kerbs on the corners
  engine::MeshData walls;     // both sides, the whole way round
  engine::MeshData deck;      // the underside and pillars of road carried above the ground
  // The static triangle-mesh colliders, in pieces of about kColliderPiece metres of track, so
  // that a ray or a car is tested against the piece it is over, not the whole loop. Each piece
  // is the road (from the outer face of one wall to the other's, what the wheels stand on) and,
  // apart, its walls (what the drivers' feelers look for and the cars bounce off): a wheel's ray
  // never looks at a wall's triangles, nor a feeler at the road's.
  std::vector<engine::MeshData> roadColliders;
  std::vector<engine::MeshData> wallColliders;
};

// The collider's walls stand higher than the drawn ones, so that no car climbs over them, and
// are thicker (behind the drawn face), so that no car goes through them in one physics step.
inline constexpr float kColliderWallHeight = 4.f;
inline constexpr float kColliderWallThickness = 1.6f;
inline constexpr float kColliderPiece = 120.f;
inline constexpr float kDeckThickness = 0.9f;

TrackGeometry BuildTrackGeometry(const TrackDef& track, const CentreLine& line, const RaceLayout& layout,
                                 const Terrain& terrain);

}  // namespace content
