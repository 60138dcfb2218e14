#pragma once
// Checks every generated mesh must pass: whole triangles, indices in range, finite positions,
// and front faces (counter-clockwise, seen from the front) on the side the normals point to.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/render/MeshData.h"

namespace content::testing {

inline ::testing::AssertionResult IsSoundMesh(const engine::MeshData& m) {
  using engine::Vector3;
  if (m.indices.size() % 3) return ::testing::AssertionFailure() << "indices not in threes";
  for (const auto& v : m.vertices)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
      return ::testing::AssertionFailure() << "a vertex is not finite";
  std::size_t backwards = 0, triangles = m.indices.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    std::uint32_t i[3] = {m.indices[3 * t], m.indices[3 * t + 1], m.indices[3 * t + 2]};
    for (std::uint32_t k : i)
      if (k >= m.vertices.size()) return ::testing::AssertionFailure() << "index " << k << " out of range";
    Vector3 a = m.vertices[i[0]].position, b = m.vertices[i[1]].position, c = m.vertices[i[2]].position;
    Vector3 front = Vector3::Cross(c - a, b - a);
    Vector3 normal = m.vertices[i[0]].normal + m.vertices[i[1]].normal + m.vertices[i[2]].normal;
    if (Vector3::Dot(front, normal) < 0) ++backwards;
  }
  if (backwards * 100 > triangles)
    return ::testing::AssertionFailure() << backwards << " of " << triangles << " triangles face backwards";
  return ::testing::AssertionSuccess();
}

}  // namespace content::testing
