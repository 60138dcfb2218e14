/*
 * Builds roadside pieces out of boxes, prisms, cones and flat faces appended to the shared meshes.
 * Each Add function wraps the meshes it needs in a MeshBuilder and gives positions in the piece's
 * own frame, x along right, y up and z along forward, so one recipe works at any place and
 * heading. Variation comes from the caller's random generator, so adding or dropping a draw
 * changes the pieces that follow. At night lamp heads and lit windows go to the glow mesh.
 */
#include "content/tracks/SceneryPieces.h"

#include <cmath>

namespace content {

namespace {

using engine::Color;

// One factor scales all three channels, so the tint keeps its hue until a channel hits the clamp.
// With amount 0.2, a channel of 0.9 times 1.2 gives 1.08 and is cut to 1.
Color Vary(Color c, ContentRandom& rng, float amount) {
  float k = 1.f + rng.Range(-amount, amount);
  return {engine::Clamp01(c.r * k), engine::Clamp01(c.g * k), engine::Clamp01(c.b * k), c.a};
}

Frame Raised(const Frame& f, float y) {
  Frame g = f;
  g.origin = f({0, y, 0});
  return g;
}

// Two leaf sections: up to a middle 0.5 above the base at 55 % of the length, then down to a tip
// 0.9 below the base. At yaw 0 it runs along f.forward.
void Frond(MeshBuilder& b, const Frame& f, float yawDeg, float length, Color c) {
  float a = yawDeg * engine::kDeg2Rad;
  Vector3 dir = f.Direction({std::sin(a), 0, std::cos(a)}),
          side = f.Direction({std::cos(a), 0, -std::sin(a)});
  Vector3 base = f.origin, mid = base + dir * (length * 0.55f) + f.up * 0.5f,
          tip = base + dir * length - f.up * 0.9f;
  for (float s : {1.f, -1.f}) {
    b.FlatTriangle(base, mid + side * 0.5f, mid - side * 0.5f, f.up * s, c);
    b.FlatTriangle(mid + side * 0.5f, tip, mid - side * 0.5f, f.up * s, c);
  }
}

}  // namespace

void AddTree(SceneryMeshes& m, const Frame& at, TreeKind kind, const TrackTheme& theme, ContentRandom& rng) {
  MeshBuilder b(m.solid);
  float s = rng.Range(0.8f, 1.35f);
  Color leaf = Vary(theme.foliage, rng, 0.18f), bark = Vary(theme.trunk, rng, 0.1f);
  switch (kind) {
    case TreeKind::Broadleaf:
      b.Prism(at, 0.22f * s, 2.2f * s, 6, bark, false);
      // For s = 1 this cone widens to 2.5 at height 1.7 + 1.5 = 3.2, just where the next one
      // starts at the same radius, so the crown has no gap.
      b.Cone(Raised(at, 1.7f * s), 0.9f * s, 2.5f * s, 1.5f * s, 7, leaf);
      b.Cone(Raised(at, 3.2f * s), 2.5f * s, 0.f, 3.2f * s, 7, Vary(leaf, rng, 0.08f));
      break;
    case TreeKind::Pine:
      b.Prism(at, 0.25f * s, 2.f * s, 6, bark, false);
      // For s = 1 the tiers start at 1.4, 3.5 and 5.6 and end at 4.6, 6.3 and 8, so each covers
      // the tip of the one below.
      for (int k = 0; k < 3; ++k)
        b.Cone(Raised(at, (1.4f + k * 2.1f) * s), (2.4f - k * 0.6f) * s, 0.f, (3.2f - k * 0.4f) * s, 8, leaf);
      break;
    case TreeKind::Palm: {
      Frame f = at;
      float lean = rng.Range(-0.12f, 0.12f);
      // Each segment is 1.5 tall but the next starts 1.45 up, so they overlap. The sideways step
      // grows with k, which bends the trunk, and f ends at the top for the fronds.
      for (int k = 0; k < 5; ++k) {
        b.Prism(f, (0.26f - k * 0.02f) * s, 1.5f * s, 6, bark, false);
        f.origin = f({lean * s * (k + 1) * 0.5f, 1.45f * s, 0});
      }
      for (int k = 0; k < 7; ++k) Frond(b, f, k * 360.f / 7 + rng.Range(-15.f, 15.f), 3.6f * s, leaf);
      break;
    }
    case TreeKind::Cactus:
      b.Prism(at, 0.4f * s, 4.5f * s, 8, leaf);
      for (float side : {-1.f, 1.f}) {
        float h = rng.Range(1.6f, 2.8f) * s;
        b.Box(Frame{at({side * 0.8f * s, h, 0}), at.right, at.up, at.forward},
              {1.f * s, 0.55f * s, 0.55f * s}, leaf);
        b.Prism(Raised(Frame{at({side * 1.2f * s, 0, 0}), at.right, at.up, at.forward}, h), 0.28f * s,
                1.6f * s, 8, leaf);
      }
      break;
    case TreeKind::Bare:
      b.Prism(at, 0.18f * s, 3.f * s, 5, bark);
      b.Cone(Raised(at, 2.6f * s), 1.3f * s, 0.3f * s, 1.6f * s, 6, leaf);
      break;
  }
}

void AddRock(SceneryMeshes& m, const Frame& at, float size, const TrackTheme& theme, ContentRandom& rng) {
  MeshBuilder b(m.solid);
  Color c = Vary(theme.rock, rng, 0.15f);
  // Sunk by 0.4 of its size to seat it on sloping ground: at size 2 the base is 0.8 down and the
  // top 0.8 to 2.2 above the ground.
  b.Cone(Raised(at, -0.4f * size), size, size * rng.Range(0.3f, 0.6f), size * rng.Range(0.8f, 1.5f), 5, c);
}

void AddBuilding(SceneryMeshes& m, const Frame& at, Vector3 size, const TrackTheme& theme,
                 ContentRandom& rng) {
  MeshBuilder solid(m.solid), glow(m.glow);
  Color wall = Vary(theme.building, rng, 0.2f);
  // Runs 2 m below the ground to cover slopes: a height of 10 gives a 12 m box centred at 4, from
  // -2 to 10.
  solid.Box(Frame{at({0, size.y / 2 - 1.f, 0}), at.right, at.up, at.forward}, {size.x, size.y + 2.f, size.z},
            wall);
  solid.Box(Frame{at({0, size.y + 0.3f, 0}), at.right, at.up, at.forward},
            {size.x * 0.5f, 0.6f, size.z * 0.4f}, Vary(wall, rng, 0.2f));
  // Rows of windows on the four faces: dark glass by day, warm light at night.
  Color lit = Color::Rgb(255, 214, 140), dark = Color::Lerp(Color::Rgb(60, 80, 110), wall, 0.25f);
  MeshBuilder& w = theme.night ? glow : solid;
  const Vector3 axes[4] = {at.forward, -at.forward, at.right, -at.right};
  for (int face = 0; face < 4; ++face) {
    Vector3 n = axes[face], along = face < 2 ? at.right : at.forward;
    float half = face < 2 ? size.z / 2 : size.x / 2, span = face < 2 ? size.x : size.z;
    int cols = static_cast<int>(span / 3.2f);
    // A row is added only while it fits under the roof: 12 m gives rows centred at 2, 5.5 and 9 m.
    for (int floor = 0; floor * 3.5f + 3.f < size.y; ++floor)
      for (int k = 0; k < cols; ++k) {
        if (theme.night && rng.Chance(0.3f)) continue;
        // Held 3 cm off the wall to avoid flicker between coplanar faces.
        Vector3 c = at.origin + n * (half + 0.03f) + along * ((k + 0.5f) * span / cols - span / 2) +
                    at.up * (floor * 3.5f + 2.f);
        Vector3 h = along * 0.8f, v = at.up * 0.75f;
        w.FlatQuad(c - h - v, c + h - v, c + h + v, c - h + v, n, theme.night ? Vary(lit, rng, 0.15f) : dark);
      }
  }
}

void AddLamp(SceneryMeshes& m, const Frame& at, const TrackTheme& theme, float poolHeight) {
  MeshBuilder solid(m.solid), glow(m.glow);
  Color metal = Color::Rgb(90, 94, 100);
  solid.Prism(at, 0.12f, 7.5f, 6, metal);
  solid.Box(Frame{at({0, 7.5f, 1.1f}), at.right, at.up, at.forward}, {0.15f, 0.15f, 2.4f}, metal);
  Color head = theme.night ? Color::Rgb(255, 236, 190) : Color::Rgb(225, 225, 215);
  (theme.night ? glow : solid)
      .Box(Frame{at({0, 7.35f, 2.1f}), at.right, at.up, at.forward}, {0.5f, 0.18f, 0.9f}, head);
  if (!theme.night) return;
  // A disc of warm light, brightest under the lamp and fading to nothing at its edge.
  MeshBuilder pools(m.pools);
  Vector3 centre = at({0, poolHeight + 0.04f, 4.6f});
  std::uint32_t c = pools.Vertex(centre, at.up, Color::Rgb(255, 214, 150, 150));
  const int sides = 16;
  // Runs to 16 inclusive: the repeated first rim point gives the last triangle its c + 17, so the
  // triangles need no wrap.
  for (int k = 0; k <= sides; ++k) {
    float a = 2 * engine::kPi * k / sides;
    pools.Vertex(centre + at.right * (std::cos(a) * 6.f) + at.forward * (std::sin(a) * 3.2f), at.up,
                 Color::Rgb(255, 210, 140, 0));
  }
  for (int k = 0; k < sides; ++k) pools.Triangle(c, c + 1 + k, c + 2 + k, at.up);
}

void AddGrandstand(SceneryMeshes& m, const Frame& at, float length, const TrackTheme& theme,
                   ContentRandom& rng) {
  MeshBuilder b(m.solid);
  Color concrete = Color::Rgb(170, 168, 164), seat = theme.accent;
  const int rows = 7;
  for (int r = 0; r < rows; ++r) {
    // Each row steps up and back from the road; the crowd is a band of specks on it.
    float z = -1.2f * r, h = 0.8f + 0.7f * r;
    // Each block reaches down to the ground, so the tiers are closed underneath; they rise from
    // 0.8 to 5 m.
    b.Box(Frame{at({0, h / 2, z}), at.right, at.up, at.forward}, {length, h, 1.2f},
          r % 2 ? concrete : Vary(concrete, rng, 0.05f));
    for (float x = -length / 2 + 0.6f; x < length / 2 - 0.5f; x += 0.9f) {
      if (rng.Chance(0.25f)) continue;
      Color fan = Color::Lerp(Color(rng.Value(), rng.Value(), rng.Value()), seat, 0.3f);
      b.Box(Frame{at({x, h + 0.35f, z + 0.1f}), at.right, at.up, at.forward}, {0.5f, 0.7f, 0.4f}, fan);
    }
  }
  float back = -1.2f * rows, top = 0.8f + 0.7f * rows + 3.f;
  b.Box(Frame{at({0, top / 2, back}), at.right, at.up, at.forward}, {length, top, 0.4f}, concrete);
  for (float x : {-length / 2 + 0.3f, length / 2 - 0.3f})
    b.Box(Frame{at({x, top / 2, 0.3f}), at.right, at.up, at.forward}, {0.3f, top, 0.3f}, concrete);
  // back is -8.4, so the roof spans z from -9.1 to 2.3 and overhangs both the back wall and the
  // front posts.
  b.Box(Frame{at({0, top + 0.15f, back / 2 + 0.8f}), at.right, at.up, at.forward},
        {length + 1.f, 0.3f, -back + 3.f}, seat);
}

void AddBillboard(SceneryMeshes& m, const Frame& at, const TrackTheme& theme, ContentRandom& rng) {
  MeshBuilder b(m.solid);
  Color post = Color::Rgb(80, 80, 85);
  for (float x : {-3.f, 3.f}) b.Prism(Frame{at({x, 0, 0}), at.right, at.up, at.forward}, 0.15f, 3.f, 6, post);
  Color colours[] = {theme.accent, theme.kerbA, Color::Rgb(40, 110, 200), Color::Rgb(30, 30, 35)};
  Color base = colours[rng.Index(4)];
  b.Box(Frame{at({0, 4.f, 0}), at.right, at.up, at.forward}, {8.f, 2.4f, 0.25f}, base);
  b.Box(Frame{at({-1.2f, 4.2f, 0.14f}), at.right, at.up, at.forward}, {4.6f, 0.7f, 0.05f}, Color::White());
  b.Box(Frame{at({2.2f, 3.6f, 0.14f}), at.right, at.up, at.forward}, {2.6f, 0.5f, 0.05f},
        Color::Lerp(base, Color::White(), 0.6f));
}

void AddStartGantry(SceneryMeshes& m, const Frame& at, float span, const TrackTheme& theme) {
  MeshBuilder solid(m.solid), glow(m.glow);
  Color frame = Color::Rgb(60, 62, 70);
  for (float x : {-span / 2, span / 2})
    solid.Box(Frame{at({x, 3.6f, 0}), at.right, at.up, at.forward}, {0.7f, 7.2f, 0.7f}, frame);
  solid.Box(Frame{at({0, 7.f, 0}), at.right, at.up, at.forward}, {span + 0.7f, 1.2f, 0.8f},
            Color::Lerp(theme.accent, Color::Black(), 0.3f));
  // The banner: chequers on both faces.
  int cells = static_cast<int>(span / 1.2f);
  // A 20 m span gives 16 cells, stretched to 1.25 m each to fill it exactly.
  for (int k = 0; k < cells; ++k)
    for (int row = 0; row < 2; ++row)
      for (float side : {1.f, -1.f}) {
        // The faces lie 2 cm outside the 0.8 m deep beam; two rows of 0.6 m fill its height from
        // 6.4 to 7.6.
        Vector3 c = at({-span / 2 + (k + 0.5f) * span / cells, 6.7f + row * 0.6f, side * 0.42f});
        Vector3 h = at.right * (span / cells / 2), v = at.up * 0.3f;
        solid.FlatQuad(c - h - v, c + h - v, c + h + v, c - h + v, at.forward * side,
                       (k + row) % 2 ? Color::White() : Color::Rgb(20, 20, 20));
      }
  // On the -Z side, facing drivers who approach along at.forward.
  for (int k = 0; k < 5; ++k)
    glow.Box(Frame{at({(k - 2) * 1.1f, 5.9f, -0.45f}), at.right, at.up, at.forward}, {0.6f, 0.6f, 0.2f},
             Color::Rgb(255, 40, 30));
}

}  // namespace content
