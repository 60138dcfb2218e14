// The mesh ray grid against Bullet's own tree walk: every ray finds the same triangle at the same
// distance with the same normal, on a mesh shaped like a track's collider (a winding, climbing
// strip with walls, whose long diagonal triangles are what the grid is for).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/backends/bullet/MeshRayGrid.h"
#include "platform/backends/bullet/MeshShape.h"
#include "platform/engine/render/MeshData.h"

namespace {

using engine::bullet::MeshRayGrid;
using engine::bullet::MeshShape;

// A point beside a winding, climbing line: `lateral` metres to its right, `h` above it.
engine::Vector3 Beside(float k, float lateral, float h) {
  float a = k * 0.05f, x = 60 * std::sin(a), z = k * 2.5f + 30 * std::sin(a * 0.7f),
        y = 3 * std::sin(a * 1.3f);
  float dx = 3.f * std::cos(a), dz = 2.5f + 1.05f * std::cos(a * 0.7f), len = std::hypot(dx, dz);
  return {x + dz / len * lateral, y + h, z - dx / len * lateral};
}

// A ribbon 14 m wide along that line, with 1 m walls on both sides.
std::shared_ptr<engine::MeshData> TrackStrip() {
  auto mesh = std::make_shared<engine::MeshData>();
  auto add = [&](engine::Vector3 p) {
    engine::Vertex v;
    v.position = p;
    mesh->vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
  };
  auto quad = [&](engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
    std::uint32_t i = add(a), j = add(b), k = add(c), l = add(d);
    mesh->indices.insert(mesh->indices.end(), {i, j, k, i, k, l});
  };
  for (int s = 0; s < 120; ++s) {
    quad(Beside(s, -7, 0), Beside(s, 7, 0), Beside(s + 1, 7, 0), Beside(s + 1, -7, 0));
    for (float side : {-7.f, 7.f})
      quad(Beside(s, side, 0), Beside(s + 1, side, 0), Beside(s + 1, side, 1), Beside(s, side, 1));
  }
  return mesh;
}

// Keeps the nearest hit, as a closest-hit ray result does.
struct Nearest final : btTriangleRaycastCallback {
  Nearest(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
  btScalar reportHit(const btVector3& n, btScalar fraction, int, int triangle) override {
    normal = n;
    index = triangle;
    return fraction;
  }
  btVector3 normal{0, 0, 0};
  int index = -1;
};

TEST(MeshRayGrid, FindsWhatBulletsTreeWalkFindsForEveryRay) {
  auto shape = MeshShape::For(TrackStrip(), {1, 1, 1});
  ASSERT_TRUE(shape);
  const MeshRayGrid& grid = *shape->grid;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(-2, 122), across(-10, 10), height(0.1f, 3), unit(-1, 1);
  struct Kind {
    const char* name;
    float length;
    bool downwards;
  };
  const Kind kinds[] = {{"wheel", 0.7f, true}, {"feeler", 20.f, false}, {"long", 150.f, false}};
  int hits = 0;
  for (const Kind& kind : kinds)
    for (int i = 0; i < 3000; ++i) {
      engine::Vector3 start = Beside(along(random), across(random), height(random));
      btVector3 from(start.x, start.y, start.z);
      btVector3 dir = kind.downwards ? btVector3(unit(random) * 0.1f, -1, unit(random) * 0.1f)
                                     : btVector3(unit(random), unit(random) * 0.2f, unit(random));
      btVector3 to = from + dir.normalized() * kind.length;
      Nearest bullet(from, to), ours(from, to);
      shape->shape->performRaycast(&bullet, from, to);
      grid.Cast(from, to, ours);
      ASSERT_EQ(ours.index, bullet.index) << kind.name << " ray " << i;
      ASSERT_EQ(ours.m_hitFraction, bullet.m_hitFraction) << kind.name << " ray " << i;
      ASSERT_EQ(ours.normal, bullet.normal) << kind.name << " ray " << i;
      hits += bullet.index >= 0;
    }
  EXPECT_GT(hits, 2000);  // the rays do meet the mesh
}

// The triangles a box query hands on, in order, keeping those that come near the box: their
// plane crosses the box, and seen from above no edge of the triangle has the whole box beyond it.
struct Near final : btTriangleCallback {
  Near(btVector3 lo, btVector3 hi) : lo(lo), hi(hi) {}
  void processTriangle(btVector3* t, int, int index) override {
    btVector3 a = t[0], b = t[0];
    for (int k = 1; k < 3; ++k) a.setMin(t[k]), b.setMax(t[k]);
    if (a.x() > hi.x() || b.x() < lo.x() || a.y() > hi.y() || b.y() < lo.y() || a.z() > hi.z() ||
        b.z() < lo.z())
      return;
    const btVector3 n = (t[1] - t[0]).cross(t[2] - t[0]);
    bool above = false, below = false;
    for (int c = 0; c < 8; ++c) {
      const btVector3 corner(c & 1 ? hi.x() : lo.x(), c & 2 ? hi.y() : lo.y(), c & 4 ? hi.z() : lo.z());
      (n.dot(corner - t[0]) > 0 ? above : below) = true;
    }
    if (!above || !below) return;  // the whole box on one side of the triangle's plane
    const btScalar area =
        (t[1].x() - t[0].x()) * (t[2].z() - t[0].z()) - (t[1].z() - t[0].z()) * (t[2].x() - t[0].x());
    if (std::fabs(area) > 0.01f)
      for (int k = 0; k < 3; ++k) {
        const btVector3 &p = t[k], &q = t[(k + 1) % 3];
        auto side = [&](btScalar x, btScalar z) {
          return ((q.x() - p.x()) * (z - p.z()) - (q.z() - p.z()) * (x - p.x())) * (area > 0 ? 1 : -1);
        };
        if (side(lo.x(), lo.z()) < 0 && side(lo.x(), hi.z()) < 0 && side(hi.x(), lo.z()) < 0 &&
            side(hi.x(), hi.z()) < 0)
          return;  // the whole box lies outside this edge
      }
    indices.push_back(index);
  }
  btVector3 lo, hi;
  std::vector<int> indices;
};

TEST(MeshRayGrid, HandsContactsTheTrianglesTheTreeWouldInItsOrder) {
  auto shape = MeshShape::For(TrackStrip(), {1, 1, 1});
  std::mt19937 random(3);
  std::uniform_real_distribution<float> along(0, 120), across(-9, 9), size(0.5f, 6);
  for (int i = 0; i < 2000; ++i) {
    engine::Vector3 c = Beside(along(random), across(random), 0.5f);
    btVector3 half(size(random), size(random) / 3, size(random));
    btVector3 lo = btVector3(c.x, c.y, c.z) - half, hi = btVector3(c.x, c.y, c.z) + half;
    Near tree(lo, hi), grid(lo, hi);
    shape->shape->btBvhTriangleMeshShape::processAllTriangles(&tree, lo, hi);
    shape->grid->ForBox(lo, hi, grid);
    ASSERT_EQ(grid.indices, tree.indices) << "box " << i;
  }
}

TEST(MeshShape, OneShapePerMeshAndScaleKeptWhileTheMeshLives) {
  auto mesh = TrackStrip();
  auto a = MeshShape::For(mesh, {1, 1, 1});
  EXPECT_EQ(MeshShape::For(mesh, {1, 1, 1}), a);  // a second load of the scene
  EXPECT_NE(MeshShape::For(mesh, {2, 1, 1}), a);
  EXPECT_NE(MeshShape::For(TrackStrip(), {1, 1, 1}), a);
  EXPECT_FALSE(MeshShape::For(std::make_shared<engine::MeshData>(), {1, 1, 1}));
}

}  // namespace
