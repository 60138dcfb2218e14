/*
 * Appends shaded shapes to a mesh owned elsewhere. Box, Prism and Cone reduce to flat faces, and
 * the faces to Vertex and Triangle, where the winding is settled from a facing direction. Callers
 * can therefore list corners either way round and use frames of either handedness. Faces do not
 * share vertices with each other, which keeps edges hard.
 */
#include "content/geometry/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content {

// A yaw of 90 gives forward (1, 0, 0) and right (0, 0, -1); up keeps its default.
Frame Frame::Yawed(Vector3 origin, float yawDegrees) {
  float a = yawDegrees * engine::kDeg2Rad;
  Frame f;
  f.origin = origin;
  f.forward = {std::sin(a), 0, std::cos(a)};
  f.right = {std::cos(a), 0, -std::sin(a)};
  return f;
}

std::uint32_t MeshBuilder::Vertex(Vector3 p, Vector3 n, Color c, Vector2 uv) {
  mesh_.vertices.push_back({p, n, uv, c});
  return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// The three indices must already exist in the mesh, because their positions are read back from it.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 facing) {
  Vector3 pa = mesh_.vertices[a].position, pb = mesh_.vertices[b].position, pc = mesh_.vertices[c].position;
  // This operand order defines the front side; if it points away from facing, swapping two corners
  // turns the triangle over.
  Vector3 front = Vector3::Cross(pc - pa, pb - pa);
  // Skips triangles with an area below about 5e-7, whose direction would be mostly rounding noise.
  if (front.SqrMagnitude() < 1e-12f) return;
  if (Vector3::Dot(front, facing) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Color color) {
  Vector3 n = Vector3::Cross(c - a, b - a).Normalized();
  if (Vector3::Dot(n, facing) < 0) n = -n;
  // The compiler may append the three vertices in any order, but each index still reaches its own
  // corner.
  Triangle(Vertex(a, n, color), Vertex(b, n, color), Vertex(c, n, color), n);
}

void MeshBuilder::FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing, Color color,
                           Vector2 uvA, Vector2 uvB, Vector2 uvC, Vector2 uvD) {
  // Adding both halves' normals gives a usable result even if one half has collapsed, as when two
  // corners coincide.
  Vector3 n = Vector3::Cross(c - a, b - a) + Vector3::Cross(d - a, c - a);
  n = n.Normalized();
  if (Vector3::Dot(n, facing) < 0) n = -n;
  // When the corners yield no unit normal, facing is used for shading instead.
  if (n.SqrMagnitude() < 0.5f) n = facing.Normalized();
  std::uint32_t ia = Vertex(a, n, color, uvA), ib = Vertex(b, n, color, uvB);
  std::uint32_t ic = Vertex(c, n, color, uvC), id = Vertex(d, n, color, uvD);
  Triangle(ia, ib, ic, n);
  Triangle(ia, ic, id, n);
}

void MeshBuilder::Box(const Frame& f, Vector3 size, Color color) {
  Vector3 h = size * 0.5f;
  // Takes corner signs of -1 or 1 and places them in the frame, so a rotated frame turns the whole
  // box.
  auto p = [&](float x, float y, float z) { return f({x * h.x, y * h.y, z * h.z}); };
  FlatQuad(p(1, -1, -1), p(1, -1, 1), p(1, 1, 1), p(1, 1, -1), f.right, color);
  FlatQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), -f.right, color);
  FlatQuad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), f.up, color);
  FlatQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), -f.up, color);
  FlatQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), f.forward, color);
  FlatQuad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), -f.forward, color);
}

void MeshBuilder::Block(Vector3 bottom, Vector3 size, float yawDegrees, Color color) {
  // Box is centred on its origin, so the frame is raised by half the height to put the base at
  // bottom.
  Frame f = Frame::Yawed(bottom + Vector3(0, size.y * 0.5f, 0), yawDegrees);
  Box(f, size, color);
}

void MeshBuilder::Prism(const Frame& f, float radius, float height, int sides, Color color, bool caps) {
  Cone(f, radius, radius, height, sides, color);
  if (!caps) return;
  // Cone applies the same minimum of 3 to its own copy; without it here the caps would not match
  // the walls.
  sides = std::max(sides, 3);
  for (int end = 0; end < 2; ++end) {
    Vector3 n = end ? f.up : -f.up;
    float y = end ? height : 0.f;
    // Caps get their own vertices with normals along the axis, so the rim stays a sharp edge
    // against the walls.
    std::uint32_t centre = Vertex(f({0, y, 0}), n, color);
    std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int i = 0; i < sides; ++i) {
      float a = 2 * engine::kPi * i / sides;
      Vertex(f({std::cos(a) * radius, y, std::sin(a) * radius}), n, color);
    }
    for (int i = 0; i < sides; ++i)
      Triangle(centre, first + i, first + static_cast<std::uint32_t>((i + 1) % sides), n);
  }
}

void MeshBuilder::Cone(const Frame& f, float baseRadius, float topRadius, float height, int sides,
                       Color color) {
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    float a0 = 2 * engine::kPi * i / sides, a1 = 2 * engine::kPi * (i + 1) / sides;
    Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    Vector3 b0 = f(d0 * baseRadius), b1 = f(d1 * baseRadius);
    Vector3 t0 = f(d0 * topRadius + Vector3(0, height, 0)), t1 = f(d1 * topRadius + Vector3(0, height, 0));
    // The direction halfway between the two edges is this side's outward hint; Direction leaves
    // out the origin, as a direction must.
    Vector3 out = f.Direction((d0 + d1).Normalized());
    // At a pointed top t0 and t1 coincide, so one triangle is enough. A pointed base takes the
    // quad path, where Triangle drops the collapsed half.
    if (topRadius < 1e-4f)
      FlatTriangle(b0, b1, t0, out, color);
    else
      FlatQuad(b0, b1, t1, t0, out, color);
  }
}

}  // namespace content
