/*
 * Turns a CarBody's proportions into meshes. Stations samples the outline along the car, Section
 * makes a ring of eight corners from each sample, and Loft skins neighbouring rings; stripes,
 * spoiler, lamps and pipes are placed from the same stations and so follow the body's shape.
 * BuildCarMeshes runs the steps, each MeshBuilder appending straight into one mesh of the result.
 * The wheel centres must be set before Arches and the exhaust point before Flame. In the station
 * list front() is the car's tail and back() its nose.
 */
#include "content/cars/CarMeshes.h"

#include <cmath>
#include <vector>

#include "content/geometry/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;

// One cross-section of the body at z: half-width and the heights of its bottom and top.
struct Station {
  // half is measured from the centre line; bottom and top are heights above the ground, not above
  // the sills.
  float z, half, bottom, top;
};

// The body's outline from the back (share 0) to the front (share 1).
std::vector<Station> Stations(const CarBody& c) {
  float h = c.bodyHeight, y0 = c.clearance, half = c.width / 2;
  // The top line rises from the tail to full height at cabinFrom, stays level under the cabin and
  // falls to the nose. For the roadster's very front this gives 0.15 + 0.52 * 0.55 = 0.436 m.
  auto top = [&](float share) {
    if (share < c.cabinFrom)
      return y0 + h * engine::Lerp(c.tailHeight, 1.f, share / std::max(c.cabinFrom, 0.01f));
    if (share <= c.cabinTo) return y0 + h;
    return y0 + h * engine::Lerp(1.f, c.noseHeight, (share - c.cabinTo) / (1.f - c.cabinTo));
  };
  std::vector<Station> out;
  for (float s : {0.f, 0.03f, 0.1f, 0.25f, 0.4f, 0.55f, 0.7f, 0.85f, 0.95f, 1.f}) {
    // The two end rings are narrowed to 92%, raised 7 cm below and lowered 5 cm above, which
    // rounds the bumpers. bodyHeight * noseHeight must stay above 0.12 or the front ring turns
    // inside out; the hypercar's 0.161 leaves about 4 cm.
    bool end = s < 0.02f || s > 0.98f;
    float shoulder = s < 0.04f || s > 0.96f ? 0.95f : 1.f;
    out.push_back({(s - 0.5f) * c.length, half * (end ? 0.92f : shoulder), y0 + (end ? 0.07f : 0.f),
                   top(s) - (end ? 0.05f : 0.f)});
  }
  return out;
}

// The cross-section's corners, left to right over the top (x, y).
std::vector<Vector2> Section(const Station& s) {
  // The chamfer shrinks with the ring: a 0.52 m tall section gets the full 12 cm, a 4 cm one about
  // 1.2 cm, so the upper corners stay above the sill corners.
  float chamfer = std::min(0.12f, (s.top - s.bottom) * 0.3f), sill = s.bottom + (s.top - s.bottom) * 0.3f;
  return {{-s.half * 0.93f, s.bottom},
          {-s.half, sill},
          {-s.half, s.top - chamfer},
          {-s.half * 0.88f, s.top},
          {s.half * 0.88f, s.top},
          {s.half, s.top - chamfer},
          {s.half, sill},
          {s.half * 0.93f, s.bottom}};
}

// Needs the same corner count and order from Section for each station, since corner j of one ring
// is joined to corner j of the next.
void Loft(MeshBuilder& b, const CarBody& c, const std::vector<Station>& st) {
  for (std::size_t k = 0; k + 1 < st.size(); ++k) {
    auto a = Section(st[k]), n = Section(st[k + 1]);
    for (std::size_t j = 0; j < a.size(); ++j) {
      // The wrap joins corner 7 back to corner 0, which closes the underside.
      std::size_t i = (j + 1) % a.size();
      Vector3 p0{a[j].x, a[j].y, st[k].z}, p1{a[i].x, a[i].y, st[k].z};
      Vector3 q0{n[j].x, n[j].y, st[k + 1].z}, q1{n[i].x, n[i].y, st[k + 1].z};
      Vector2 mid = (a[j] + a[i]) * 0.5f;
      // Points from the ring's mid-height towards the edge's middle. It only tells FlatQuad which
      // side is outside; the shading normal comes from the corners.
      Vector3 out = Vector3(mid.x, mid.y - (st[k].bottom + st[k].top) / 2, 0).Normalized();
      // Edges 0 and 6 are the lower flanks and 7 is the underside; these take the accent colour.
      bool sill = j == 0 || j == 6 || j == 7;
      b.FlatQuad(p0, p1, q1, q0, out, sill ? c.accent : c.paint);
    }
  }
  // The loft is an open tube, so each end is closed with a fan of triangles around the ring's
  // centre.
  for (int end = 0; end < 2; ++end) {
    const Station& s = end ? st.back() : st.front();
    auto sec = Section(s);
    Vector3 n = end ? Vector3::Forward() : Vector3::Back();
    Vector3 centre{0, (s.bottom + s.top) / 2, s.z};
    for (std::size_t j = 0; j < sec.size(); ++j) {
      Vector2 p = sec[j], q = sec[(j + 1) % sec.size()];
      b.FlatTriangle(centre, {p.x, p.y, s.z}, {q.x, q.y, s.z}, n, c.paint);
    }
  }
}

void Cabin(MeshBuilder& paint, MeshBuilder& glass, const CarBody& c) {
  // y0 is the level that Stations holds between cabinFrom and cabinTo, so the glass starts at the
  // top of the doors.
  float y0 = c.clearance + c.bodyHeight, y1 = y0 + c.cabinHeight;
  float z0 = (c.cabinFrom - 0.5f) * c.length, z1 = (c.cabinTo - 0.5f) * c.length;
  float r0 = (c.roofFrom - 0.5f) * c.length, r1 = (c.roofTo - 0.5f) * c.length;
  // At 0.86 of the half-width the cabin's base stays within the body's flat top, which Section
  // ends at 0.88.
  float hb = c.width / 2 * 0.86f, hr = c.width / 2 - c.roofInset;
  Vector3 bl{-hb, y0, z0}, br{hb, y0, z0}, fl{-hb, y0, z1}, fr{hb, y0, z1};
  Vector3 rbl{-hr, y1, r0}, rbr{hr, y1, r0}, rfl{-hr, y1, r1}, rfr{hr, y1, r1};
  Color tint = Color::Rgb(28, 36, 48);
  glass.FlatQuad(fl, fr, rfr, rfl, {0, 0.6f, 1}, tint);   // windscreen
  glass.FlatQuad(bl, br, rbr, rbl, {0, 0.6f, -1}, tint);  // rear window
  glass.FlatQuad(bl, fl, rfl, rbl, {-1, 0.2f, 0}, tint);  // side windows
  glass.FlatQuad(br, fr, rfr, rbr, {1, 0.2f, 0}, tint);
  paint.FlatQuad(rbl, rbr, rfr, rfl, Vector3::Up(), c.paint);  // roof
  // Pillars between the windscreen and the side windows.
  for (float side : {-1.f, 1.f}) {
    Vector3 a{side * hb, y0, z1}, b{side * hr, y1, r1};
    Vector3 inward{-side * 0.07f, 0, 0};
    // The strip runs up the windscreen's edge, 7 cm wide towards the middle, and sits 1 cm forward
    // so that it does not flicker against the glass in the same plane.
    paint.FlatQuad(a + Vector3(0, 0, 0.01f), a + inward + Vector3(0, 0, 0.01f),
                   b + inward + Vector3(0, 0.01f, 0.01f), b + Vector3(0, 0.01f, 0.01f), {side, 0.3f, 0.5f},
                   c.paint);
  }
}

void Stripes(MeshBuilder& b, const CarBody& c, const std::vector<Station>& st) {
  if (!c.stripes) return;
  // Each stripe spans 0.09 to 0.35 m from the centre line, leaving an 18 cm gap. The 8 mm lift
  // keeps it from fighting with the paint for depth.
  for (float x : {-0.22f, 0.22f})
    for (std::size_t k = 0; k + 1 < st.size(); ++k) {
      float w = 0.13f;
      Vector3 p0{x - w, st[k].top + 0.008f, st[k].z}, p1{x + w, st[k].top + 0.008f, st[k].z};
      Vector3 q0{x - w, st[k + 1].top + 0.008f, st[k + 1].z}, q1{x + w, st[k + 1].top + 0.008f, st[k + 1].z};
      b.FlatQuad(p0, p1, q1, q0, Vector3::Up(), c.accent);
    }
}

// Dark half-discs on the body's sides over each wheel, so the wheels sit in arches.
void Arches(MeshBuilder& b, const CarBody& c, const std::array<Vector3, 4>& wheels) {
  Color dark = Color::Rgb(18, 18, 20);
  for (const Vector3& w : wheels) {
    // The disc stands 4 mm outside the body's widest point and reaches 9 cm beyond the tyre's
    // radius.
    float side = w.x > 0 ? 1.f : -1.f, x = side * (c.width / 2 + 0.004f), r = c.wheelRadius + 0.09f;
    Vector3 centre{x, w.y, w.z};
    for (int k = 0; k < 6; ++k) {
      // Angles 0 to pi sweep from the front over the top to the rear, six slices of 30 degrees, so
      // only the upper half is drawn.
      float a0 = engine::kPi * k / 6, a1 = engine::kPi * (k + 1) / 6;
      Vector3 p{x, w.y + std::sin(a0) * r, w.z + std::cos(a0) * r},
          q{x, w.y + std::sin(a1) * r, w.z + std::cos(a1) * r};
      b.FlatTriangle(centre, p, q, {side, 0, 0}, dark);
    }
  }
}

void Spoiler(MeshBuilder& b, const CarBody& c, const Station& tail) {
  if (c.spoiler == SpoilerKind::None) return;
  // tail.top belongs to the lowered end ring, while the body is higher 25 cm further in, so the
  // posts' feet sink into the bodywork instead of floating.
  float z = tail.z + 0.25f, y = tail.top;
  if (c.spoiler == SpoilerKind::Lip) {
    b.Box(Frame{{0, y + 0.04f, z - 0.05f}}, {c.width * 0.8f, 0.06f, 0.22f}, c.accent);
    return;
  }
  bool big = c.spoiler == SpoilerKind::BigWing;
  // On the GT racer, 1.96 m wide, the big wing spans about 1.92 m and stands 0.42 m above the
  // tail's top.
  float lift = big ? 0.42f : 0.2f, span = c.width * (big ? 0.98f : 0.8f);
  for (float x : {-span * 0.32f, span * 0.32f})
    b.Box(Frame{{x, y + lift / 2, z}}, {0.05f, lift, 0.18f}, c.accent);
  b.Box(Frame{{0, y + lift, z - 0.02f}}, {span, 0.05f, big ? 0.42f : 0.3f}, big ? c.accent : c.paint);
  if (big)
    for (float x : {-span / 2, span / 2})
      b.Box(Frame{{x, y + lift - 0.04f, z}}, {0.03f, 0.2f, 0.46f}, c.accent);
}

void Lights(MeshBuilder& lights, MeshBuilder& trim, const CarBody& c, const Station& nose,
            const Station& tail) {
  Color head = Color::Rgb(255, 250, 225), rear = Color::Rgb(230, 20, 20);
  // The lamp centres lie 5 mm outside the end faces; boxes 3 cm deep then stand out by 2 cm, with
  // the rest buried in the body.
  float hy = nose.top - 0.09f, ty = tail.top - 0.1f, hz = nose.z + 0.005f, tz = tail.z - 0.005f;
  for (float side : {-1.f, 1.f}) {
    float hx = side * nose.half * 0.62f, tx = side * tail.half * 0.66f;
    switch (c.lights) {
      case LightStyle::Round:
        lights.Prism(Frame{{hx, hy, hz}, Vector3::Right(), Vector3::Forward(), Vector3::Down()}, 0.1f, 0.02f,
                     10, head);
        break;
      case LightStyle::Square:
        lights.Box(Frame{{hx, hy, hz}}, {0.36f, 0.12f, 0.03f}, head);
        break;
      case LightStyle::Strip:
        // Each half covers 15% to 85% of the nose's half-width, leaving a gap in the middle. The
        // rear halves start at 2.5%, so they read as almost one bar.
        lights.Box(Frame{{side * nose.half * 0.5f, hy + 0.02f, hz}}, {nose.half * 0.7f, 0.05f, 0.03f}, head);
        break;
    }
    lights.Box(Frame{{c.lights == LightStyle::Strip ? side * tail.half * 0.45f : tx, ty, tz}},
               {c.lights == LightStyle::Strip ? tail.half * 0.85f : 0.34f, 0.09f, 0.03f}, rear);
  }
  // Grille and exhaust pipes.
  trim.Box(Frame{{0, nose.bottom + 0.14f, nose.z + 0.004f}}, {nose.half * 0.9f, 0.12f, 0.02f},
           Color::Rgb(20, 20, 22));
  // The pipes run 18 cm back from 10 cm inside the tail and end 8 cm behind it. BuildCarMeshes
  // repeats that 0.08 and the 0.06 height, and Flame the 0.28 spacing, so change them together.
  for (float side : {-1.f, 1.f})
    trim.Prism(Frame{{side * 0.28f, tail.bottom + 0.06f, tail.z + 0.1f},
                     Vector3::Right(),
                     Vector3::Back(),
                     Vector3::Up()},
               0.05f, 0.18f, 8, Color::Rgb(60, 60, 64));
}

void Wheel(MeshBuilder& b, const CarBody& c) {
  // A tyre turned on its side (its axis along X) with the rim showing on both faces.
  Frame axle{{-c.wheelWidth / 2, 0, 0}, Vector3::Forward(), Vector3::Right(), Vector3::Up()};
  // The prism grows along its frame's up axis, here +X, from minus half the width, which centres
  // the wheel on its origin.
  b.Prism(axle, c.wheelRadius, c.wheelWidth, 16, Color::Rgb(28, 28, 30));
  Frame rim{{-c.wheelWidth / 2 - 0.01f, 0, 0}, Vector3::Forward(), Vector3::Right(), Vector3::Up()};
  // The rim sticks out 1 cm past the tyre on each side, and the hub 2 cm, so both faces show them
  // and one mesh serves either side of the car.
  b.Prism(rim, c.wheelRadius * 0.62f, c.wheelWidth + 0.02f, 10, c.rim);
  Frame hub{{-c.wheelWidth / 2 - 0.02f, 0, 0}, Vector3::Forward(), Vector3::Right(), Vector3::Up()};
  b.Prism(hub, c.wheelRadius * 0.18f, c.wheelWidth + 0.04f, 6, Color::Lerp(c.rim, Color::Black(), 0.5f));
}

void Flame(MeshBuilder& b, Vector3 exhaust) {
  for (float side : {-1.f, 1.f}) {
    Vector3 at = exhaust + Vector3(side * 0.28f, 0, 0);
    // A top radius of 0 brings the cone to a point 0.9 m behind the pipe; the shorter, thinner
    // blue core lies inside it.
    b.Cone(Frame{at, Vector3::Right(), Vector3::Back(), Vector3::Up()}, 0.09f, 0.f, 0.9f, 8,
           Color::Rgb(255, 140, 30, 200));
    b.Cone(Frame{at + Vector3(0, 0, -0.02f), Vector3::Right(), Vector3::Back(), Vector3::Up()}, 0.05f, 0.f,
           0.55f, 8, Color::Rgb(120, 200, 255, 230));
  }
}

}  // namespace

CarMeshes BuildCarMeshes(const CarBody& car) {
  CarMeshes m;
  std::vector<Station> st = Stations(car);
  // The tyre's outer face ends up 4 cm beyond the body's side, clear of the arch discs, which
  // stand out only 4 mm.
  float wx = car.width / 2 - car.wheelWidth / 2 + 0.04f, wz = car.wheelbase / 2, wy = car.wheelRadius;
  float shift = (car.length / 2 - wz) * 0.1f;  // a little more overhang at the back
  m.wheels = {{{-wx, wy, wz - shift}, {wx, wy, wz - shift}, {-wx, wy, -wz - shift}, {wx, wy, -wz - shift}}};
  MeshBuilder body(m.body), glass(m.glass), lights(m.lights), wheel(m.wheel), flame(m.flame);
  Loft(body, car, st);
  Cabin(body, glass, car);
  Stripes(body, car, st);
  Arches(body, car, m.wheels);
  Spoiler(body, car, st.front());
  Lights(lights, body, car, st.back(), st.front());
  Wheel(wheel, car);
  m.exhaust = {0, st.front().bottom + 0.06f, st.front().z - 0.08f};
  Flame(flame, m.exhaust);
  // The collision box stops at 60% of the cabin's height. With the offsets below it runs from 10
  // cm above the sills to exactly top: 0.32 to 1.212 m for the hatchback.
  float top = car.clearance + car.bodyHeight + car.cabinHeight * 0.6f;
  m.boxCenter = {0, (car.clearance + top) / 2 + 0.05f, 0};
  m.boxSize = {car.width * 0.96f, top - car.clearance - 0.1f, car.length * 0.97f};
  return m;
}

engine::MeshData TargetMarkerMesh(float height) {
  engine::MeshData mesh;
  MeshBuilder b(mesh);
  Color c = Color::White();
  // An upside-down pyramid with a ring of a collar above it: a map pin over the car.
  Frame tip{{0, height, 0}, Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  // A base radius of 0 stands the pyramid on its point. With the default height the tip is at 1.9
  // m, the wide rim at 2.45 m and the peak of the closing cap at 2.65 m.
  b.Cone(tip, 0.f, 0.32f, 0.55f, 4, c);
  b.Cone(Frame{{0, height + 0.55f, 0}, Vector3::Right(), Vector3::Up(), Vector3::Forward()}, 0.32f, 0.f, 0.2f,
         4, c);
  return mesh;
}

}  // namespace content
