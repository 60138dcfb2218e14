/*
 * Joins meshes by copying transformed vertices and shifting the copied indices.
 */
#include "platform/engine/render/MeshData.h"

namespace engine {

void MeshData::Append(const MeshData& other, const Matrix4& transform) {
  // Taken before the vertices grow: with 4 already present, incoming index 2 becomes 6.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + other.vertices.size());
  for (Vertex v : other.vertices) {
    v.position = transform.MultiplyPoint(v.position);
    // Scale in the transform would change the normal's length.
    v.normal = transform.MultiplyVector(v.normal).Normalized();
    vertices.push_back(v);
  }
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
