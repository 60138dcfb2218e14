#pragma once
// Mesh generators: the building blocks of cars, tracks, scenery and the garage. Every generator
// returns plain MeshData in the object's local space with outward normals, counter-clockwise
// front faces and vertex colours of white (tint with the material or the `color` argument).

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"

namespace engine::meshes {

// A box of `size` centred on the origin, flat-shaded, UVs 0..1 on every face.
MeshData Box(Vector3 size = Vector3::One(), Color color = Color::White());
// A cylinder along Y of `height`, centred on the origin, with caps. A wheel is a cylinder
// turned 90 degrees about Z.
MeshData Cylinder(float radius, float height, int segments = 16, Color color = Color::White());
// A UV sphere centred on the origin.
MeshData Sphere(float radius, int segments = 16, int rings = 10, Color color = Color::White());
// A flat rectangle in the XZ plane facing +Y, centred on the origin, split into cells; UVs run
// 0..uvRepeat across it.
MeshData Plane(float width, float depth, int cellsX = 1, int cellsZ = 1, Vector2 uvRepeat = {1, 1},
               Color color = Color::White());

// A cross-section swept along a path: roads, kerbs, walls, barriers, fences.
struct RibbonOptions {
  // The cross-section as an open polyline in the path's frame: x to the right of the direction
  // of travel, y up. List it from left to right over the top (a road: left edge, right edge; a
  // wall: bottom left, top left, top right, bottom right): each segment becomes one flat-shaded
  // strip whose front faces 90 degrees counter-clockwise from the segment's direction.
  std::vector<Vector2> profile;
  bool closed = false;       // the path is a loop (a circuit): the last point joins the first
  float uvMetresPerV = 1.f;  // V grows by 1 every that many metres along the path
  bool mitre = true;         // widen at corners so the width stays the same
  Color color = Color::White();
};
// Sweeps `options.profile` along `path` (at least two points; Y up is the ribbon's up).
MeshData Ribbon(const std::vector<Vector3>& path, const RibbonOptions& options);
// A flat road surface of `width`, facing up.
std::vector<Vector2> RoadProfile(float width);
// A wall of `thickness` and `height` standing on the path, all three visible sides.
std::vector<Vector2> WallProfile(float thickness, float height);
// A low kerb strip of `width` raised by `height`, sloped on both edges.
std::vector<Vector2> KerbProfile(float width, float height);
// The points of `path` moved sideways by `offset` metres (positive: to the right).
std::vector<Vector3> OffsetPath(const std::vector<Vector3>& path, float offset, bool closed = false);

// Multiplies every vertex colour by `color`.
void Tint(MeshData& mesh, Color color);
// One mesh from several, each moved by its matrix.
struct MeshPart {
  const MeshData* mesh = nullptr;
  Matrix4 transform;
};
MeshData Merge(const std::vector<MeshPart>& parts);

}  // namespace engine::meshes
