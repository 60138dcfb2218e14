/*
 * Holds the distance functions and the shapes built on them. Most shapes pass a distance function
 * and a bounding box to Raster::Fill, which tests the pixels in that box and blends the colour by
 * coverage. Polyline instead collects distances for the whole image before it blends, while
 * VerticalGradient and Vignette overwrite pixels directly. StarPoints and Scaled only produce
 * corner lists for the polygon calls.
 */
#include "content/art/Raster.h"

#include <limits>

namespace content {

namespace {
float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}
Box2 BoundsOf(const std::vector<Vector2>& pts, float pad) {
  // Starts inside out, so the first point sets all four sides.
  Box2 b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 p : pts) {
    b.x0 = std::min(b.x0, p.x - pad), b.y0 = std::min(b.y0, p.y - pad);
    b.x1 = std::max(b.x1, p.x + pad), b.y1 = std::max(b.y1, p.y + pad);
  }
  return b;
}
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a, ap = p - a;
  float len2 = Dot(ab, ab);
  // A segment of zero length would divide by zero; t = 0 makes it the distance to the point a.
  float t = len2 > 0 ? engine::Clamp01(Dot(ap, ab) / len2) : 0.f;
  return (ap - ab * t).Magnitude();
}
}  // namespace

float SdCircle(Vector2 p, Vector2 centre, float radius) {
  return (p - centre).Magnitude() - radius;
}

// Being a distance to the segment less a constant, this gives round ends that reach halfWidth past
// a and b.
float SdSegment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  return SegmentDistance(p, a, b) - halfWidth;
}

float SdRoundedBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius) {
  // q is measured from an inner box shrunk by the radius. With half size (10,5), radius 2 and p 11
  // to the right of the centre, q is (3,-3) and the result 3 - 2 = 1, one pixel outside.
  Vector2 q{std::fabs(p.x - centre.x) - halfSize.x + radius, std::fabs(p.y - centre.y) - halfSize.y + radius};
  Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// The size is the distance to the nearest edge; the sign comes from counting how many edges a ray
// to the right crosses, odd meaning inside. Corner direction therefore does not matter.
float SdPolygon(Vector2 p, const std::vector<Vector2>& pts) {
  float d = std::numeric_limits<float>::max();
  bool inside = false;
  // j starts at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vector2 a = pts[j], b = pts[i];
    d = std::min(d, SegmentDistance(p, a, b));
    // The first test also guards the division: it fails for horizontal edges, where a.y equals
    // b.y.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -d : d;
}

void Raster::Circle(Vector2 c, float r, Color color) {
  Fill([&](Vector2 p) { return SdCircle(p, c, r); }, {c.x - r, c.y - r, c.x + r, c.y + r}, color);
}

void Raster::Ring(Vector2 c, float r, float thickness, Color color) {
  float h = thickness / 2;
  // The absolute value turns the disc into a band on both sides of r: radius 10 and thickness 4
  // cover 8 to 12.
  Fill([&](Vector2 p) { return std::fabs(SdCircle(p, c, r)) - h; },
       {c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h}, color);
}

void Raster::RoundedBox(Vector2 c, Vector2 half, float radius, Color color) {
  Fill([&](Vector2 p) { return SdRoundedBox(p, c, half, radius); },
       {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}, color);
}

void Raster::Polygon(const std::vector<Vector2>& pts, Color color) {
  if (pts.size() < 3) return;
  // No padding is needed, since Fill widens the box by a pixel for the soft edge.
  Fill([&](Vector2 p) { return SdPolygon(p, pts); }, BoundsOf(pts, 0), color);
}

void Raster::Line(Vector2 a, Vector2 b, float width, Color color) {
  float h = width / 2;
  Fill([&](Vector2 p) { return SdSegment(p, a, b, h); },
       {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h},
       color);
}

void Raster::Polyline(const std::vector<Vector2>& pts, float width, Color color, bool closed) {
  if (pts.size() < 2) return;
  int w = image_.width, h = image_.height;
  // Nearest distance per pixel; the huge start value gives zero coverage where no segment comes
  // near.
  std::vector<float> dist(static_cast<std::size_t>(w) * h, 1e9f);
  float half = width / 2;
  std::size_t segments = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // The modulo matters when closed, joining the last point to the first.
    Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
    // The two extra pixels leave room for the soft edge and for rounding to whole pixels.
    int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - half - 2));
    int x1 = std::min(w - 1, static_cast<int>(std::max(a.x, b.x) + half + 2));
    int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - half - 2));
    int y1 = std::min(h - 1, static_cast<int>(std::max(a.y, b.y) + half + 2));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float& d = dist[static_cast<std::size_t>(y) * w + x];
        d = std::min(d, SegmentDistance(Vector2(x + 0.5f, y + 0.5f), a, b));
      }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Same soft edge as Fill: with half 3, a distance of 2.5 is full, 3 is half and 3.5 is
      // nothing.
      float cover = engine::Clamp01(half + 0.5f - dist[static_cast<std::size_t>(y) * w + x]);
      if (cover <= 0) continue;
      Color c = color;
      c.a *= cover;
      image_.BlendPixel(x, y, c);
    }
}

void Raster::VerticalGradient(Color top, Color bottom) {
  for (int y = 0; y < image_.height; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`; a single row takes `top` instead
    // of dividing by zero.
    Color c = Color::Lerp(top, bottom, image_.height > 1 ? static_cast<float>(y) / (image_.height - 1) : 0.f);
    for (int x = 0; x < image_.width; ++x) image_.SetPixel(x, y, c);
  }
}

void Raster::Vignette(float strength) {
  Vector2 c{image_.width / 2.f, image_.height / 2.f};
  float r = std::max(c.x, c.y);
  for (int y = 0; y < image_.height; ++y)
    for (int x = 0; x < image_.width; ++x) {
      float d = (Vector2(x + 0.5f, y + 0.5f) - c).Magnitude() / r;
      // Nothing changes within 0.55 of the longer half side, and full strength is reached at 1.15.
      // Alpha is kept.
      float k = engine::Clamp01((d - 0.55f) / 0.6f) * strength;
      Color p = image_.GetPixel(x, y);
      image_.SetPixel(x, y, {p.r * (1 - k), p.g * (1 - k), p.b * (1 - k), p.a});
    }
}

std::vector<Vector2> StarPoints(Vector2 centre, int points, float outer, float inner, float turnDeg) {
  std::vector<Vector2> out;
  // A star alternates tips and notches, so 5 points give 10 corners 36 degrees apart; equal radii
  // give just the tips.
  int corners = inner == outer ? points : points * 2;
  for (int i = 0; i < corners; ++i) {
    float a = (turnDeg + 360.f * i / corners) * engine::kDeg2Rad;
    float r = (inner == outer || i % 2 == 0) ? outer : inner;
    out.push_back({centre.x + std::sin(a) * r, centre.y - std::cos(a) * r});
  }
  return out;
}

std::vector<Vector2> Scaled(const std::vector<Vector2>& unit, float size, Vector2 offset) {
  std::vector<Vector2> out;
  for (Vector2 p : unit) out.push_back(p * size + offset);
  return out;
}

}  // namespace content
