#pragma once
// Small helpers for building low-poly geometry in code: flat-shaded triangles and quads that face
// a given side whatever order their corners come in, boxes in any orientation, prisms, cones.
// Everything the content makes (roads, walls, scenery, car bodies) is put together from these.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"

namespace content {

using engine::Color;
using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

// A frame to place a part in: origin plus three unit axes (right, up, forward).
struct Frame {
  Vector3 origin;
  Vector3 right = Vector3::Right();
  Vector3 up = Vector3::Up();
  Vector3 forward = Vector3::Forward();

  Vector3 operator()(Vector3 local) const {
    return origin + right * local.x + up * local.y + forward * local.z;
  }
  Vector3 Direction(Vector3 local) const { return right * local.x + up * local.y + forward * local.z; }
  // A frame at `origin` turned `yawDegrees` about Y (positive turns forward towards +X).
  static Frame Yawed(Vector3 origin, float yawDegrees);
};

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

  std::uint32_t Vertex(Vector3 p, Vector3 n, Color c, Vector2 uv = {});
  // A triangle whose front faces `facing`; degenerate triangles are skipped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 facing);
  // A flat-shaded triangle and quad (corners in order around the edge) facing `facing`.
  void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Color color);
  void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing, Color color, Vector2 uvA = {0, 0},
                Vector2 uvB = {1, 0}, Vector2 uvC = {1, 1}, Vector2 uvD = {0, 1});
  // A box of `size` centred on `frame.origin`, with its own axes.
  void Box(const Frame& frame, Vector3 size, Color color);
  // A box from `bottom` (centre of its base) upwards.
  void Block(Vector3 bottom, Vector3 size, float yawDegrees, Color color);
  // An upright prism of `sides` sides (a cylinder when many): base centre, radius, height.
  void Prism(const Frame& frame, float radius, float height, int sides, Color color, bool caps = true);
  // A cone or frustum standing on `frame.origin` along frame.up.
  void Cone(const Frame& frame, float baseRadius, float topRadius, float height, int sides, Color color);

  MeshData& mesh() { return mesh_; }

 private:
  MeshData& mesh_;
};

}  // namespace content
