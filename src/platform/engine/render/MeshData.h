#pragma once
// Geometry as plain data: what mesh generators produce and the renderer uploads.
// Triangles are wound counter-clockwise seen from their front (the side the normal points to),
// in a view with +X to the right and +Y up, so back faces can be culled.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

struct Vertex {
  Vector3 position;
  Vector3 normal = Vector3::Up();
  Vector2 uv;
  Color color = Color::White();  // multiplied with the material colour
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Appends another mesh, moved by `transform` (normals rotated with it).
  void Append(const MeshData& other, const Matrix4& transform = Matrix4::Identity());
};

}  // namespace engine
