// Mesh generators: closed, consistently wound shapes with the sizes asked for, and ribbons that
// keep their width through bends.

#include <gtest/gtest.h>

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Meshes.h"

using engine::MeshData;
using engine::Vector2;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// Every triangle faces the way its vertex normals point: the front of a counter-clockwise
// triangle (a, b, c) in our left-handed frame is Cross(c - a, b - a).
void ExpectWellFormed(const MeshData& m, const std::string& what) {
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
  for (auto& v : m.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1.f, 1e-3f) << what;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
               &c = m.vertices[m.indices[t + 2]];
    Vector3 front = Vector3::Cross(c.position - a.position, b.position - a.position);
    EXPECT_GT(Vector3::Dot(front, a.normal + b.normal + c.normal), 0.f) << what << " triangle " << t / 3;
  }
}

TEST(MeshesTest, GeneratorsMakeOutwardFacingShapesOfTheirSize) {
  std::vector<Vector3> loop{{0, 0, 0}, {50, 0, 0}, {60, 0, 40}, {10, 2, 60}};
  struct Case {
    const char* name;
    MeshData mesh;
    Vector3 size;
  };
  for (const Case& c : {
           Case{"box", meshes::Box({2, 1, 4}), {2, 1, 4}},
           Case{"cylinder", meshes::Cylinder(0.5f, 0.3f, 24), {1, 0.3f, 1}},
           Case{"sphere", meshes::Sphere(2.f, 16, 10), {4, 4, 4}},
           Case{"plane", meshes::Plane(10, 6, 4, 3), {10, 0, 6}},
           Case{"road", meshes::Ribbon(loop, {meshes::RoadProfile(8), true}), {}},
           Case{"wall", meshes::Ribbon(loop, {meshes::WallProfile(0.5f, 1.2f), true}), {}},
           Case{"kerb", meshes::Ribbon(loop, {meshes::KerbProfile(1.f, 0.1f), false}), {}},
       }) {
    ExpectWellFormed(c.mesh, c.name);
    if (c.size.SqrMagnitude() > 0) {
      Vector3 got = engine::Bounds::Of(c.mesh).size();
      EXPECT_NEAR(got.x, c.size.x, 1e-3f) << c.name;
      EXPECT_NEAR(got.y, c.size.y, 1e-3f) << c.name;
      EXPECT_NEAR(got.z, c.size.z, 1e-3f) << c.name;
    }
  }
  // Outward: every box face's normal points away from the centre.
  for (auto& v : meshes::Box().vertices) EXPECT_GT(Vector3::Dot(v.normal, v.position), 0.f);
}

TEST(MeshesTest, ARoadKeepsItsWidthThroughABend) {
  // A right-angle bend: with mitring, the edges stay 8 m apart on both legs.
  std::vector<Vector3> path{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}};
  MeshData road = meshes::Ribbon(path, {meshes::RoadProfile(8), false});
  ASSERT_EQ(road.vertices.size(), 6u);  // one strip: two vertices per path point
  // Driving along +Z, the right-hand side is +X; the first pair of vertices is the left edge.
  EXPECT_NEAR(road.vertices[0].position.x, -4.f, 1e-4f);
  EXPECT_NEAR(road.vertices[1].position.x, 4.f, 1e-4f);
  // At the corner the edges sit on the diagonal, 4 m from each leg's centre line.
  Vector3 inner = road.vertices[3].position, outer = road.vertices[2].position;
  EXPECT_NEAR(inner.x, 4.f, 1e-3f);
  EXPECT_NEAR(inner.z, 16.f, 1e-3f);
  EXPECT_NEAR(outer.x, -4.f, 1e-3f);
  EXPECT_NEAR(outer.z, 24.f, 1e-3f);
  for (auto& v : road.vertices) EXPECT_NEAR(v.normal.y, 1.f, 1e-4f);
  // V counts metres along the path.
  EXPECT_NEAR(road.vertices[4].uv.y, 40.f, 1e-3f);

  auto edge = meshes::OffsetPath(path, 4.f);
  EXPECT_NEAR(edge[1].x, 4.f, 1e-3f);
  EXPECT_NEAR(edge[1].z, 16.f, 1e-3f);
}

TEST(MeshesTest, MergingMovesPartsAndKeepsTheirTriangles) {
  MeshData box = meshes::Box();
  MeshData merged =
      meshes::Merge({{&box, engine::Matrix4::Translate({10, 0, 0})}, {&box, engine::Matrix4::Identity()}});
  EXPECT_EQ(merged.indices.size(), 2 * box.indices.size());
  engine::Bounds b = engine::Bounds::Of(merged);
  EXPECT_NEAR(b.min.x, -0.5f, 1e-5f);
  EXPECT_NEAR(b.max.x, 10.5f, 1e-5f);
  ExpectWellFormed(merged, "merged");
  meshes::Tint(merged, engine::Color(1, 0, 0));
  EXPECT_EQ(merged.vertices[0].color, engine::Color(1, 0, 0));
}

TEST(MeshesTest, MeshesHaveUniqueIdsAndCountRevisions) {
  auto a = engine::Mesh::Create(meshes::Box()), b = engine::Mesh::Create(meshes::Box());
  EXPECT_NE(a->id(), b->id());
  auto rev = a->revision();
  a->SetData(meshes::Sphere(1));
  EXPECT_GT(a->revision(), rev);
  EXPECT_NEAR(a->bounds().size().x, 2.f, 1e-4f);
}

}  // namespace
