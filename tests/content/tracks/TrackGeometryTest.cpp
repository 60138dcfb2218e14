// What is built from each track's tables: sound meshes, a road the ground never pokes through,
// walls in the collider on both sides, scenery that keeps off the road.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/support/MeshChecks.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackDimensions.h"

namespace content {
namespace {

class TrackGeometry : public ::testing::TestWithParam<int> {
 protected:
  const TrackData& track = TrackDataFor(GetParam());
  const CentreLine& line = track.line;
};

TEST_P(TrackGeometry, EveryPartIsASoundMesh) {
  const auto& g = track.geometry;
  for (const engine::MeshData* m :
       {&g.road, &g.markings, &g.walls, &g.roadColliders.front(), &g.roadColliders.back(),
        &g.wallColliders.front(), &g.wallColliders.back(), &track.ground, &track.scenery.solid}) {
    EXPECT_TRUE(testing::IsSoundMesh(*m));
    EXPECT_FALSE(m->indices.empty());
  }
  for (const engine::MeshData* m : {&g.kerbs, &g.deck, &track.scenery.glow})
    EXPECT_TRUE(testing::IsSoundMesh(*m));
  EXPECT_EQ(g.kerbs.indices.empty(), !track.def.kerbs);
  EXPECT_EQ(g.deck.indices.empty(), track.def.deckAbove <= 0);
  for (const auto& v : g.road.vertices) ASSERT_GT(v.normal.y, 0.99f) << "the road faces up";
}

TEST_P(TrackGeometry, GroundStaysUnderTheRoad) {
  for (const CentreSample& s : line.samples()) {
    if (s.onDeck) continue;
    for (float across : {-1.f, 0.f, 1.f}) {
      Vector3 p = s.position + s.right * (across * HalfBetweenWalls(s.halfWidth));
      ASSERT_LT(track.terrain.HeightAt(p.x, p.z), s.position.y - 0.05f) << "at " << s.distance << " m";
    }
  }
}

// Whether `p` lies under the road on the ground, between its walls' faces and below its surface.
bool UnderTheRoad(const CentreLine& line, Vector3 p) {
  for (int i : line.Near(p, 30.f)) {
    const CentreSample& s = line[i];
    float along = (p.x - s.position.x) * s.flatForward.x + (p.z - s.position.z) * s.flatForward.z;
    if (!s.onDeck && std::fabs(along) <= line.spacing() &&
        p.y < s.position.y + std::fabs(along) * 0.2f - 0.1f &&
        std::fabs(line.Lateral(i, p)) < HalfBetweenWalls(s.halfWidth) - 0.5f)
      return true;
  }
  return false;
}

float FlatArea(Vector3 a, Vector3 b, Vector3 c) {
  return std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
}

// The ground's squares at every level cover the whole ground but for triangles under the road,
// and a coarse square's edge has every point of the fine one's, so squares of two levels meet
// without a gap.
TEST_P(TrackGeometry, GroundSquaresAtEveryLevelCoverTheGroundAndShareTheirEdges) {
  const Terrain& t = track.terrain;
  float fineArea = 0, coarseArea = 0;
  std::vector<Vector3> fineCentres;  // of every triangle the fine squares keep
  for (int cz = 0; cz < t.chunksZ(); ++cz)
    for (int cx = 0; cx < t.chunksX(); ++cx) {
      engine::MeshData fine = t.BuildChunk(cx, cz, 1), coarse = t.BuildChunk(cx, cz, 4);
      ASSERT_TRUE(testing::IsSoundMesh(fine));
      ASSERT_TRUE(testing::IsSoundMesh(coarse));
      int edgePoints = 0;
      float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
      for (const engine::Vertex& f : fine.vertices)
        x0 = std::min(x0, f.position.x), z0 = std::min(z0, f.position.z), x1 = std::max(x1, f.position.x),
        z1 = std::max(z1, f.position.z);
      for (const engine::Vertex& f : fine.vertices) {
        const Vector3 p = f.position;
        if (p.x != x0 && p.x != x1 && p.z != z0 && p.z != z1) continue;
        ++edgePoints;
        bool kept = UnderTheRoad(line, p);
        for (const engine::Vertex& c : coarse.vertices) kept = kept || c.position == p;
        ASSERT_TRUE(kept) << "an edge point the coarse square lacks, square " << cx << "," << cz;
      }
      EXPECT_GT(edgePoints, 0);
      EXPECT_LE(coarse.indices.size(), fine.indices.size());
      for (auto* m : {&fine, &coarse})
        for (std::size_t i = 0; i < m->indices.size(); i += 3) {
          Vector3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                  c = m->vertices[m->indices[i + 2]].position;
          (m == &fine ? fineArea : coarseArea) += FlatArea(a, b, c);
          if (m == &fine) fineCentres.push_back((a + b + c) / 3.f);
        }
    }
  // Every triangle of the whole ground the fine squares leave out lies under the road.
  std::sort(fineCentres.begin(), fineCentres.end(),
            [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  const engine::MeshData& whole = track.ground;
  float leftOut = 0;
  for (std::size_t i = 0; i < whole.indices.size(); i += 3) {
    Vector3 a = whole.vertices[whole.indices[i]].position, b = whole.vertices[whole.indices[i + 1]].position,
            c = whole.vertices[whole.indices[i + 2]].position, centre = (a + b + c) / 3.f;
    auto at = std::lower_bound(fineCentres.begin(), fineCentres.end(), centre,
                               [](Vector3 p, Vector3 q) { return p.x != q.x ? p.x < q.x : p.z < q.z; });
    if (at != fineCentres.end() && Vector3::Distance(*at, centre) < 1e-3f) continue;
    for (Vector3 p : {a, b, c, centre})
      ASSERT_TRUE(UnderTheRoad(line, p))
          << "a ground triangle left out beside the road at " << p.x << ", " << p.z;
    leftOut += FlatArea(a, b, c);
  }
  const float area = (t.maxX() - t.minX()) * (t.maxZ() - t.minZ());
  EXPECT_GT(leftOut, 0.f) << "some ground under the road is left out";
  EXPECT_NEAR(fineArea + leftOut, area, area * 1e-4f);
  EXPECT_LE(coarseArea, area * (1 + 1e-4f));
  EXPECT_GE(coarseArea, area - leftOut - area * 1e-4f);
}

TEST_P(TrackGeometry, ColliderHoldsTheRoadBetweenTwoWalls) {
  // At every sample the road's collider runs flat under the road from wall to wall, and the walls'
  // collider rises at the walls' faces above the drawn walls on both sides; the road's pieces hold
  // nothing but road (the wheels' rays look only at them) and the walls' no road.
  auto gather = [](const std::vector<engine::MeshData>& pieces) {
    std::vector<engine::Vertex> verts;
    for (const auto& piece : pieces) {
      EXPECT_TRUE(testing::IsSoundMesh(piece));
      verts.insert(verts.end(), piece.vertices.begin(), piece.vertices.end());
    }
    return verts;
  };
  const auto& g = track.geometry;
  const std::vector<engine::Vertex> road = gather(g.roadColliders), walls = gather(g.wallColliders);
  EXPECT_GE(g.roadColliders.size(), static_cast<std::size_t>(line.length() / kColliderPiece / 2));
  EXPECT_EQ(g.roadColliders.size(), g.wallColliders.size());
  for (const auto& v : road) ASSERT_GT(v.normal.y, 0.99f) << "only road in the road's collider";
  for (int i = 0; i < line.count(); i += 25) {
    const CentreSample& s = line[i];
    auto near = [&](const engine::Vertex& v) {
      return Vector3::Distance(v.position, s.position) <= 20.f &&
             std::fabs(Vector3::Dot(v.position - s.position, s.flatForward)) <= 0.05f;
    };
    int flat = 0, left = 0, right = 0, wallsOnTheRoad = 0;
    for (const auto& v : road)
      if (near(v) && std::fabs(v.position.y - s.position.y) < 0.01f &&
          std::fabs(line.Lateral(i, v.position)) > HalfCorridor(s.halfWidth))
        ++flat;
    for (const auto& v : walls) {
      if (!near(v)) continue;
      float lateral = line.Lateral(i, v.position), up = v.position.y - s.position.y;
      if (up > kWallHeight && std::fabs(std::fabs(lateral) - HalfBetweenWalls(s.halfWidth)) < 0.01f)
        ++(lateral < 0 ? left : right);
      if (std::fabs(lateral) < HalfBetweenWalls(s.halfWidth) - 0.01f) ++wallsOnTheRoad;
    }
    EXPECT_TRUE(flat >= 2 && left && right) << "at " << s.distance << " m";
    EXPECT_EQ(wallsOnTheRoad, 0) << "at " << s.distance << " m";
  }
}

TEST_P(TrackGeometry, SceneryKeepsOffTheRoad) {
  for (const auto& v : track.scenery.solid.vertices) {
    int i = line.Nearest(v.position, 30.f);
    if (i < 0) continue;
    const CentreSample& s = line[i];
    float above = v.position.y - s.position.y;
    // Lamp arms and the start gantry's beam pass high over the road; nothing else is on it.
    if (above > 4.5f || above < -2.f) continue;
    ASSERT_GT(std::fabs(line.Lateral(i, v.position)), HalfBetweenWalls(s.halfWidth))
        << "scenery on the road at " << s.distance << " m";
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackGeometry, ::testing::Range(0, kTrackCount));

}  // namespace
}  // namespace content
