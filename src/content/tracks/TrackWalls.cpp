// Walls, bridge decks and the collider of a track (the rest of TrackGeometry.cpp).

#include <algorithm>
#include <cmath>

#include "content/geometry/MeshBuilder.h"
#include "content/tracks/RaceLayout.h"
#include "content/tracks/TrackDimensions.h"
#include "content/tracks/TrackGeometry.h"

namespace content {

namespace {

using engine::Color;

constexpr float kSkirt = 1.2f;  // walls reach this far below the road, so no gap shows under them

// Takes i from 0 to count() inclusive. The closing index stands where the first sample does but
// carries the full loop length as its distance instead of falling back to the start's.
CentreSample At(const CentreLine& line, int i) {
  CentreSample s = line[i];
  if (i == line.count()) s.distance = line.length();
  return s;
}

// The colour of a piece of wall: its main face, or the band along its top.
Color WallColour(const TrackDef& track, float distance, bool band) {
  const TrackTheme& t = track.theme;
  // Whole blocks from the start line; odd ones take the stripe colour. At 7 m concrete is in block
  // 1 (7 / 4), so its band is striped, while tyres are in block 4 (7 / 1.5) and stay plain.
  int block = static_cast<int>(distance / (track.walls == WallKind::Tyres ? 1.5f : 4.f));
  switch (track.walls) {
    case WallKind::Tyres:
      // Tyres ignore `band`: the whole face changes colour from block to block.
      return block % 2 ? t.wallStripe : t.wall;
    case WallKind::Armco:
      return band ? Color::Lerp(t.wall, Color::White(), 0.4f) : t.wall;
    case WallKind::Concrete:
      break;
  }
  return band ? (block % 2 ? t.wallStripe : Color::Lerp(t.wall, Color::White(), 0.6f)) : t.wall;
}

// One step of wall on one side (-1 or 1, which mirrors both offsets and normals). Width, skirt and
// colours come from s0 alone, so each step has a single flat colour.
void WallSegment(MeshBuilder& b, const TrackDef& track, const CentreSample& s0, const CentreSample& s1,
                 float side) {
  // Height goes along world up, not the road's normal, so walls stay upright where the road tilts.
  auto at = [&](const CentreSample& s, float lateral, float h) {
    return s.position + s.right * (side * lateral) + Vector3::Up() * h;
  };
  float in = HalfBetweenWalls(s0.halfWidth), out = in + kWallThickness;
  // On a deck the outer face stops exactly at the slab's underside, closing the deck's side, which
  // BuildDeck does not draw.
  float skirt = s0.onDeck ? kDeckThickness : kSkirt;
  float band = kWallHeight - 0.28f;
  Vector3 inward = s0.right * -side, outward = s0.right * side;
  Color main = WallColour(track, s0.distance, false), top = WallColour(track, s0.distance, true);
  // Starts 5 cm below the road so that no slit shows where wall and surface meet.
  b.FlatQuad(at(s0, in, -0.05f), at(s1, in, -0.05f), at(s1, in, band), at(s0, in, band), inward, main);
  b.FlatQuad(at(s0, in, band), at(s1, in, band), at(s1, in, kWallHeight), at(s0, in, kWallHeight), inward,
             top);
  b.FlatQuad(at(s0, in, kWallHeight), at(s1, in, kWallHeight), at(s1, out, kWallHeight),
             at(s0, out, kWallHeight), Vector3::Up(), Color::Lerp(main, Color::White(), 0.15f));
  b.FlatQuad(at(s0, out, -skirt), at(s1, out, -skirt), at(s1, out, kWallHeight), at(s0, out, kWallHeight),
             outward, Color::Lerp(main, Color::Black(), 0.12f));
}

}  // namespace

void BuildWalls(TrackGeometry& g, const TrackDef& track, const CentreLine& line) {
  MeshBuilder b(g.walls);
  for (int i = 0; i < line.count(); ++i)
    for (float side : {-1.f, 1.f}) WallSegment(b, track, At(line, i), At(line, i + 1), side);
}

// Adds the underside to each step that begins on a deck, and pillars at intervals beneath it.
void BuildDeck(TrackGeometry& g, const CentreLine& line, const Terrain& terrain) {
  MeshBuilder b(g.deck);
  const Color concrete = Color::Rgb(150, 148, 144);
  float nextPillar = 0;
  for (int i = 0; i < line.count(); ++i) {
    CentreSample s0 = At(line, i), s1 = At(line, i + 1);
    if (!s0.onDeck) continue;
    float w = HalfCorridor(s0.halfWidth);
    Vector3 d{0, -kDeckThickness, 0};
    b.FlatQuad(s0.position - s0.right * w + d, s0.position + s0.right * w + d, s1.position + s1.right * w + d,
               s1.position - s1.right * w + d, Vector3::Down(), Color::Lerp(concrete, Color::Black(), 0.25f));
    // Skipping a blocked spot below leaves nextPillar unchanged, so the next deck sample tries
    // again. After a pillar at 200 m the next stands at the first clear sample from 218 m on.
    if (s0.distance < nextPillar) continue;
    // A pillar with a cross-beam, except where the pillar would stand on the road below.
    Vector3 foot{s0.position.x, terrain.HeightAt(s0.position.x, s0.position.z) - 0.5f, s0.position.z};
    if (NearOtherPart(line, foot, s0.distance, 40.f, 1.5f)) continue;
    float top = s0.position.y - kDeckThickness;
    // Degrees from +z towards +x, taken from the level direction so that a slope does not affect
    // it.
    float yaw = std::atan2(s0.flatForward.x, s0.flatForward.z) * engine::kRad2Deg;
    b.Block(foot, {1.6f, top - foot.y, 1.6f}, yaw, concrete);
    // The beam's top is flush with the slab's underside, and it ends 1 m inside each wall's outer
    // face: 12.8 m long for a half-width of 6.
    b.Block({s0.position.x, top - 0.6f, s0.position.z}, {2 * w - 2.f, 0.6f, 1.8f}, yaw, concrete);
    nextPillar = s0.distance + 18.f;
  }
}

void BuildCollider(TrackGeometry& g, const CentreLine& line) {
  // A 1000 m loop gives 8 pieces of about 125 m; a very short one still gets one.
  int pieces = std::max(1, static_cast<int>(std::lround(line.length() / kColliderPiece)));
  g.roadColliders.assign(static_cast<std::size_t>(pieces), {});
  g.wallColliders.assign(static_cast<std::size_t>(pieces), {});
  for (int i = 0; i < line.count(); ++i) {
    CentreSample s0 = At(line, i), s1 = At(line, i + 1);
    // Multiplying before the integer division matters, since i / count() alone would be 0
    // throughout. With 1000 samples and 8 pieces, 0 to 124 go to piece 0 and 125 starts piece 1.
    auto piece = static_cast<std::size_t>(std::min(pieces - 1, i * pieces / line.count()));
    MeshBuilder road(g.roadColliders[piece]), walls(g.wallColliders[piece]);
    // The inner face matches the drawn wall's; the extra thickness goes outward and takes no road
    // width.
    float in = HalfBetweenWalls(s0.halfWidth), out = in + kColliderWallThickness;
    auto at = [](const CentreSample& s, float lateral, float h) {
      return s.position + s.right * lateral + Vector3::Up() * h;
    };
    // Reaches under both walls to their outer faces, so the wall boxes below are left without a
    // bottom.
    road.FlatQuad(at(s0, -out, 0), at(s0, out, 0), at(s1, out, 0), at(s1, -out, 0), Vector3::Up(),
                  Color::White());
    for (float side : {-1.f, 1.f}) {
      float a = side * in, c = side * out, h = kColliderWallHeight;
      walls.FlatQuad(at(s0, a, 0), at(s1, a, 0), at(s1, a, h), at(s0, a, h), s0.right * -side,
                     Color::White());
      walls.FlatQuad(at(s0, a, h), at(s1, a, h), at(s1, c, h), at(s0, c, h), Vector3::Up(), Color::White());
      walls.FlatQuad(at(s0, c, 0), at(s1, c, 0), at(s1, c, h), at(s0, c, h), s0.right * side, Color::White());
    }
  }
}

}  // namespace content
