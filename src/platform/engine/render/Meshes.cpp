/*
 * Builds meshes from numbers alone and keeps no state between calls. The generators add vertices
 * first and then join them through AddTriangle, which settles the winding from a facing vector, so
 * corner order matters only for going round a quad. Ribbon and OffsetPath both take their
 * directions and corner widening from Frames, so an offset path and a ribbon swept along the same
 * points agree at bends.
 */
#include "platform/engine/render/Meshes.h"

#include <algorithm>
#include <cmath>

namespace engine::meshes {

namespace {

std::uint32_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv, Color c) {
  m.vertices.push_back({p, n, uv, c});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle whose front faces `facing`, whatever order its corners come in. The front of
// a counter-clockwise triangle (a, b, c) in our left-handed frame is Cross(c - a, b - a).
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 facing) {
  Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  Vector3 front = Vector3::Cross(pc - pa, pb - pa);
  if (front.SqrMagnitude() < 1e-14f) return;  // degenerate (a sphere's pole)
  // Only the sign of the dot product counts, so `facing` need not be normalized.
  if (Vector3::Dot(front, facing) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must go round the edge, since the quad is split along a-c. Each half is tested
// separately: when two neighbouring corners coincide, as at a sphere's pole, one triangle is
// dropped and the other still closes the surface.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             Vector3 facing) {
  AddTriangle(m, a, b, c, facing);
  AddTriangle(m, a, c, d, facing);
}

}  // namespace

MeshData Box(Vector3 size, Color color) {
  MeshData m;
  Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                              Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
  // Each face gets its own four vertices, 24 in total, because corners shared between faces could
  // not hold separate normals and UVs.
  for (Vector3 n : normals) {
    // Two axes across the face, seen from its front: u to the right, v up.
    Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    Vector3 u = Vector3::Cross(n, v);
    // For size (2, 4, 6) and the upward face, c is (0, 2, 0), hu is (1, 0, 0) and hv is (0, 0, 3).
    Vector3 c = Vector3::Scale(n, h);
    Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
    std::uint32_t i0 = AddVertex(m, c - hu - hv, n, {0, 0}, color);
    std::uint32_t i1 = AddVertex(m, c + hu - hv, n, {1, 0}, color);
    std::uint32_t i2 = AddVertex(m, c + hu + hv, n, {1, 1}, color);
    std::uint32_t i3 = AddVertex(m, c - hu + hv, n, {0, 1}, color);
    AddQuad(m, i0, i1, i2, i3, n);
  }
  return m;
}

MeshData Cylinder(float radius, float height, int segments, Color color) {
  MeshData m;
  segments = std::max(segments, 3);
  float hy = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    // The normals are radial at both edges of the quad, so the side shades as round although
    // neighbouring quads share no vertices.
    Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    std::uint32_t b0 = AddVertex(m, n0 * radius + Vector3(0, -hy, 0), n0, {u0, 0}, color);
    std::uint32_t b1 = AddVertex(m, n1 * radius + Vector3(0, -hy, 0), n1, {u1, 0}, color);
    std::uint32_t t1 = AddVertex(m, n1 * radius + Vector3(0, hy, 0), n1, {u1, 1}, color);
    std::uint32_t t0 = AddVertex(m, n0 * radius + Vector3(0, hy, 0), n0, {u0, 1}, color);
    AddQuad(m, b0, b1, t1, t0, (n0 + n1).Normalized());
  }
  // The caps repeat the rim positions because their normals point along Y, not outwards.
  for (float side : {1.f, -1.f}) {
    Vector3 n{0, side, 0};
    std::uint32_t centre = AddVertex(m, {0, hy * side, 0}, n, {0.5f, 0.5f}, color);
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
      float a = 2 * kPi * i / segments;
      AddVertex(m, {std::cos(a) * radius, hy * side, std::sin(a) * radius}, n,
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color);
    }
    // The modulo closes the fan: with 16 segments, the last triangle joins rim vertices 15 and 0.
    for (int i = 0; i < segments; ++i) AddTriangle(m, centre, first + i, first + (i + 1) % segments, n);
  }
  return m;
}

MeshData Sphere(float radius, int segments, int rings, Color color) {
  MeshData m;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    float lat = -kPi / 2 + kPi * r / rings;
    // The extra column repeats the first one's position with U = 1. Without it, the last strip's
    // texture would run backwards from near 1 to 0.
    for (int s = 0; s <= segments; ++s) {
      float lon = 2 * kPi * s / segments;
      Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      AddVertex(m, n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings}, color);
    }
  }
  // Rows are segments + 1 long: with 16 segments, ring 2, column 3 is vertex 37.
  auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      Vector3 facing =
          (m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal);
      AddQuad(m, a, b, c, d, facing);
    }
  return m;
}

MeshData Plane(float width, float depth, int cellsX, int cellsZ, Vector2 uvRepeat, Color color) {
  MeshData m;
  // At least one cell each way also keeps the divisions below from dividing by zero.
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  for (int z = 0; z <= cellsZ; ++z)
    for (int x = 0; x <= cellsX; ++x) {
      float fx = static_cast<float>(x) / cellsX, fz = static_cast<float>(z) / cellsZ;
      AddVertex(m, {(fx - 0.5f) * width, 0, (fz - 0.5f) * depth}, Vector3::Up(),
                {fx * uvRepeat.x, fz * uvRepeat.y}, color);
    }
  auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cellsX + 1) + x); };
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x)
      AddQuad(m, at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1), Vector3::Up());
  return m;
}

namespace {

// The frame of a path at each point: the direction of travel, its horizontal right and the
// up of the ribbon, and how much to widen there so a bend keeps the width.
struct PathFrame {
  Vector3 forward, right, up;
  float mitre = 1.f;
};

// Needs at least two points, which both callers check: with fewer, n - 2 would wrap around on an
// open path. Each point's heading is the average of the segments before and after it; the ends of
// an open path use their single segment.
std::vector<PathFrame> Frames(const std::vector<Vector3>& path, bool closed, bool mitre) {
  const std::size_t n = path.size();
  std::vector<PathFrame> frames(n);
  auto segment = [&](std::size_t i) -> Vector3 {  // direction from point i to i + 1
    // Wraps so that the last point's segment leads back to the first on a closed path.
    std::size_t j = (i + 1) % n;
    return (path[j] - path[i]).Normalized();
  };
  for (std::size_t i = 0; i < n; ++i) {
    bool first = i == 0, last = i + 1 == n;
    Vector3 in = first ? (closed ? segment(n - 1) : segment(0)) : segment(i - 1);
    Vector3 out = last ? (closed ? segment(n - 1) : segment(n - 2)) : segment(i);
    Vector3 fwd = (in + out).Normalized();
    // The two directions cancel when the path doubles straight back, so the outgoing one is used.
    if (fwd.SqrMagnitude() < 1e-8f) fwd = out;
    Vector3 flat{fwd.x, 0, fwd.z};
    // A vertical stretch has no horizontal heading; any fixed one still gives a usable right
    // vector.
    if (flat.SqrMagnitude() < 1e-8f) flat = Vector3::Forward();
    PathFrame f;
    f.forward = fwd;
    f.right = Vector3::Cross(Vector3::Up(), flat).Normalized();
    f.up = Vector3::Cross(fwd, f.right).Normalized();
    if (mitre) {
      Vector3 flatOut = Vector3{out.x, 0, out.z}.Normalized();
      // On a level path this is the cosine of half the bend. A 90 degree bend gives 0.707 and a
      // mitre of 1.41; bends beyond about 140 degrees take the fixed 3, which stops the corner
      // shooting outwards.
      float c = Vector3::Dot(flatOut, flat.Normalized());
      f.mitre = c > 0.34f ? 1.f / c : 3.f;
    }
    frames[i] = f;
  }
  return frames;
}

}  // namespace

MeshData Ribbon(const std::vector<Vector3>& path, const RibbonOptions& o) {
  MeshData m;
  if (path.size() < 2 || o.profile.size() < 2) return m;
  std::vector<PathFrame> frames = Frames(path, o.closed, o.mitre);
  // A closed path gets one more ring at the first point, so V runs on to the full length instead
  // of jumping back to 0. A 10 metre square at 5 metres per V has rings at V 0, 2, 4, 6 and 8.
  const std::size_t rings = path.size() + (o.closed ? 1 : 0);
  // Distance along the path at each ring, for V.
  std::vector<float> along(rings, 0.f);
  for (std::size_t i = 1; i < rings; ++i)
    along[i] = along[i - 1] + Vector3::Distance(path[i % path.size()], path[i - 1]);
  float metresPerV = o.uvMetresPerV > 0 ? o.uvMetresPerV : 1.f;
  float profileU = 0.f;
  for (std::size_t j = 0; j + 1 < o.profile.size(); ++j) {
    Vector2 a = o.profile[j], b = o.profile[j + 1];
    Vector2 d = b - a;
    float len = d.Magnitude();
    // Repeated profile points would divide by zero in the normal.
    if (len < 1e-6f) continue;
    // A road segment pointing right gives (0, 1), facing up; a wall's first segment, going up,
    // gives (-1, 0), facing left and outwards.
    Vector2 n2{-d.y / len, d.x / len};  // 90 degrees counter-clockwise from the segment
    std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t i = 0; i < rings; ++i) {
      const PathFrame& f = frames[i % path.size()];
      Vector3 origin = path[i % path.size()];
      Vector3 n = (f.right * n2.x + f.up * n2.y).Normalized();
      float v = along[i] / metresPerV;
      // The mitre stretches only the sideways part; heights stay as given.
      AddVertex(m, origin + f.right * (a.x * f.mitre) + f.up * a.y, n, {profileU, v}, o.color);
      AddVertex(m, origin + f.right * (b.x * f.mitre) + f.up * b.y, n, {profileU + len, v}, o.color);
    }
    for (std::size_t i = 0; i + 1 < rings; ++i) {
      // Each ring added two vertices, so ring i starts at base + 2i and the next ring follows
      // directly.
      std::uint32_t a0 = base + static_cast<std::uint32_t>(2 * i), b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
      Vector3 facing = m.vertices[a0].normal + m.vertices[a1].normal;
      AddQuad(m, a0, b0, b1, a1, facing);
    }
    // U is measured in profile units, not 0..1: a wall 0.2 thick and 1 high has strips at 0 to 1,
    // 1 to 1.2 and 1.2 to 2.2.
    profileU += len;
  }
  return m;
}

std::vector<Vector2> RoadProfile(float width) {
  return {{-width / 2, 0}, {width / 2, 0}};
}

// The polyline is left open, so the underside gets no strip.
std::vector<Vector2> WallProfile(float thickness, float height) {
  float t = thickness / 2;
  return {{-t, 0}, {-t, height}, {t, height}, {t, 0}};
}

std::vector<Vector2> KerbProfile(float width, float height) {
  // Each slope takes at most a quarter of the width, which leaves at least half for the flat top.
  // Width 1 and height 0.1 give slopes 0.2 wide.
  float w = width / 2, slope = std::min(width / 4, height * 2);
  return {{-w, 0}, {-w + slope, height}, {w - slope, height}, {w, 0}};
}

// Paths of fewer than two points come back unchanged. The mitre keeps the distance to the
// segments: at a level 90 degree corner, an offset of 2 moves the point 2.83 along the diagonal.
// Heights stay the same because `right` is horizontal.
std::vector<Vector3> OffsetPath(const std::vector<Vector3>& path, float offset, bool closed) {
  std::vector<Vector3> out;
  if (path.size() < 2) return path;
  std::vector<PathFrame> frames = Frames(path, closed, true);
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i)
    out.push_back(path[i] + frames[i].right * (offset * frames[i].mitre));
  return out;
}

// Multiplies into the existing colours, so repeated tints accumulate.
void Tint(MeshData& mesh, Color color) {
  for (Vertex& v : mesh.vertices) v.color = v.color * color;
}

// Parts with a null mesh are skipped in both passes. The first pass counts, so the output is
// reserved once instead of growing with each Append.
MeshData Merge(const std::vector<MeshPart>& parts) {
  MeshData out;
  std::size_t verts = 0, idx = 0;
  for (const MeshPart& p : parts)
    if (p.mesh) verts += p.mesh->vertices.size(), idx += p.mesh->indices.size();
  out.vertices.reserve(verts);
  out.indices.reserve(idx);
  for (const MeshPart& p : parts)
    if (p.mesh) out.Append(*p.mesh, p.transform);
  return out;
}

}  // namespace engine::meshes
