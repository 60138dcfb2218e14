/*
 * Checks the table of car bodies and the meshes built from it, without a scene or physics. The
 * first test compares the records with one another: the ends of the range, the grip and the paint.
 * The second builds the meshes for one body at a time and holds their measured extents against
 * that body's own numbers. In these meshes y is up from the ground, z points forward and x to the
 * right.
 */
#include <gtest/gtest.h>

#include "content/cars/CarMeshes.h"
#include "content/support/MeshChecks.h"

namespace content {
namespace {

// Starts from a huge value so the first vertex replaces it; a mesh with no vertices would return
// 1e9 on each axis.
engine::Vector3 Min(const engine::MeshData& m) {
  engine::Vector3 lo{1e9f, 1e9f, 1e9f};
  for (const auto& v : m.vertices)
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
  return lo;
}
// The mirror of Min, with a start far below any car vertex.
engine::Vector3 Max(const engine::MeshData& m) {
  engine::Vector3 hi{-1e9f, -1e9f, -1e9f};
  for (const auto& v : m.vertices)
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  return hi;
}

// The order of ids matters: the first body must be the taller and have the least grip, the last
// the most. Those between may come in any order.
TEST(CarBodies, RunFromTheHatchbackToTheHypercar) {
  const CarBody &first = CarBodyFor(0), &last = CarBodyFor(kCarModels - 1);
  EXPECT_GT(first.clearance + first.bodyHeight + first.cabinHeight,
            last.clearance + last.bodyHeight + last.cabinHeight);
  for (int id = 0; id < kCarModels; ++id) {
    EXPECT_GE(CarBodyFor(id).grip, first.grip) << id;
    EXPECT_LE(CarBodyFor(id).grip, last.grip) << id;
    for (int other = 0; other < id; ++other) {
      const engine::Color &a = CarBodyFor(id).paint, &b = CarBodyFor(other).paint;
      // The three channel differences are added, so two paints may share a channel if the others
      // differ by more than 0.15 together.
      EXPECT_GT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.15f)
          << id << " and " << other;
    }
  }
  // The count is one past the last id and must throw rather than return a body.
  EXPECT_THROW(CarBodyFor(kCarModels), std::out_of_range);
}

class CarMeshTest : public ::testing::TestWithParam<int> {};

TEST_P(CarMeshTest, StandsOnItsWheelsInsideItsCollisionBox) {
  const CarBody& body = CarBodyFor(GetParam());
  CarMeshes m = BuildCarMeshes(body);
  // Soundness and emptiness are checked apart, so a mesh with no triangles cannot pass unnoticed.
  for (const engine::MeshData* mesh : {&m.body, &m.glass, &m.lights, &m.wheel, &m.flame}) {
    EXPECT_TRUE(testing::IsSoundMesh(*mesh));
    EXPECT_FALSE(mesh->indices.empty());
  }
  EXPECT_NEAR(Min(m.body).y, body.clearance, 0.01f) << "the body's underside rides at its clearance";
  // The tolerance leaves room for exhausts that reach past the body's stated length.
  EXPECT_NEAR(Max(m.body).z - Min(m.body).z, body.length, 0.15f) << "with the exhausts";
  for (const auto& w : m.wheels) {
    // The wheel's centre is one radius up, which puts its lowest point at height 0.
    EXPECT_FLOAT_EQ(w.y, body.wheelRadius) << "wheels touch the ground";
    // The whole wheel stays within the body's length: for a body 4 long with wheels of radius 0.3,
    // centres must be less than 1.7 from the middle.
    EXPECT_LT(std::fabs(w.z), body.length / 2 - body.wheelRadius);
  }
  EXPECT_GT(m.wheels[0].z, 0.f) << "the first two wheels are the front ones";
  EXPECT_LT(m.wheels[0].x, 0.f) << "the first is on the left";
  // The box is stored as centre and full size, so half the size each way gives its corners.
  engine::Vector3 lo = m.boxCenter - m.boxSize * 0.5f, hi = m.boxCenter + m.boxSize * 0.5f;
  EXPECT_GT(lo.y, 0.05f) << "the box clears the road";
  // With the next check, the box must cover over 90 percent of the length: for a body 4 long it
  // reaches past 1.8 at both ends.
  EXPECT_LT(lo.z, -body.length * 0.45f);
  EXPECT_GT(hi.z, body.length * 0.45f);
  // The exhaust point must be in the last twentieth of the body or behind it.
  EXPECT_LT(m.exhaust.z, -body.length * 0.45f);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarMeshTest, ::testing::Range(0, kCarModels));

}  // namespace
}  // namespace content
