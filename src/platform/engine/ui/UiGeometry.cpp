/*
 * Turns a UI image into a plain triangle list, three vertices per triangle, appended to what the
 * caller already has. The rectangle is first fitted to the sprite if asked, then cut down by the
 * fill, with texture coordinates cut to match so the picture is revealed rather than squeezed.
 * Positions and texture coordinates both grow to the right and upward.
 */
#include "platform/engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/Image.h"

namespace engine::ui {

namespace {

void AddRect(const Rect& r, Vector2 uv0, Vector2 uv1, Color c, std::vector<UiVertex>& out) {
  UiVertex a{{r.x, r.y}, uv0, c}, b{{r.x + r.width, r.y}, {uv1.x, uv0.y}, c};
  UiVertex d{{r.x + r.width, r.y + r.height}, uv1, c}, e{{r.x, r.y + r.height}, {uv0.x, uv1.y}, c};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// The point where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise)
// leaves the rectangle.
Vector2 RayToEdge(const Rect& r, float angle) {
  float hw = r.width / 2, hh = r.height / 2;
  float c = std::cos(angle), s = std::sin(angle);
  // The ray leaves at the nearer of the two edge distances. A direction close to an axis skips the
  // edge it runs along, avoiding a division by almost zero; sine and cosine are never both that
  // small, so one of them always sets `t`.
  float t = 1e30f;
  if (std::fabs(c) > 1e-6f) t = std::min(t, hw / std::fabs(c));
  if (std::fabs(s) > 1e-6f) t = std::min(t, hh / std::fabs(s));
  return {r.x + hw + c * t, r.y + hh + s * t};
}

// Builds a fan around the centre, from the origin's edge through `amount` of a full turn.
void AddRadial(const Rect& r, FillOrigin origin, bool clockwise, float amount, Color c,
               std::vector<UiVertex>& out) {
  float start = origin == FillOrigin::Bottom  ? -kPi / 2
                : origin == FillOrigin::Right ? 0.f
                : origin == FillOrigin::Top   ? kPi / 2
                                              : kPi;
  // The winding of the fan's triangles follows this direction too.
  float dir = clockwise ? -1.f : 1.f;
  float sweep = amount * 2 * kPi;
  // Break the sweep at the corners, so every fan triangle lies along one edge.
  std::vector<float> steps{0.f, sweep};
  float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                           std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
  for (float corner : cornerAngles) {
    // How far into the sweep the corner lies, in 0 to 2 pi; adding 4 pi keeps the fmod argument
    // from going negative. On a square filled clockwise from the top, the upper right corner
    // (pi/4) lies at pi/4, so an amount of 0.25 (sweep pi/2) is split there into two triangles.
    float along = std::fmod((corner - start) * dir + 4 * kPi, 2 * kPi);
    if (along > 0 && along < sweep) steps.push_back(along);
  }
  // Corners were appended after both ends of the sweep, and the fan needs neighbours in order.
  std::sort(steps.begin(), steps.end());
  Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  auto uvOf = [&](Vector2 p) {
    return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0.f, r.height > 0 ? (p.y - r.y) / r.height : 0.f};
  };
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    Vector2 p0 = RayToEdge(r, start + dir * steps[i]), p1 = RayToEdge(r, start + dir * steps[i + 1]);
    out.push_back({centre, uvOf(centre), c});
    out.push_back({p0, uvOf(p0), c});
    out.push_back({p1, uvOf(p1), c});
  }
}

}  // namespace

Rect FitAspect(const Rect& rect, int width, int height) {
  if (width <= 0 || height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  // The smaller ratio makes both sides fit: a 50x50 sprite in a 200x100 rectangle scales by 2 to
  // 100x100, centred 50 pixels in.
  float s = std::min(rect.width / width, rect.height / height);
  float w = width * s, h = height * s;
  return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

void AppendImageTriangles(const Image& image, const Rect& rectIn, Color tint, std::vector<UiVertex>& out) {
  Color c = image.color * tint;
  Rect r = rectIn;
  if (image.preserveAspect && image.sprite) r = FitAspect(r, image.sprite->width(), image.sprite->height());
  if (r.width <= 0 || r.height <= 0) return;
  if (image.type == ImageType::Simple) {
    AddRect(r, {0, 0}, {1, 1}, c, out);
    return;
  }
  float a = Clamp01(image.fillAmount);
  if (a <= 0) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Any origin but Right grows from the left. At 0.25, Right covers the last quarter of the
      // width with u from 0.75 to 1.
      if (image.fillOrigin == FillOrigin::Right)
        AddRect({r.x + r.width * (1 - a), r.y, r.width * a, r.height}, {1 - a, 0}, {1, 1}, c, out);
      else
        AddRect({r.x, r.y, r.width * a, r.height}, {0, 0}, {a, 1}, c, out);
      break;
    case FillMethod::Vertical:
      if (image.fillOrigin == FillOrigin::Top)
        AddRect({r.x, r.y + r.height * (1 - a), r.width, r.height * a}, {0, 1 - a}, {1, 1}, c, out);
      else
        AddRect({r.x, r.y, r.width, r.height * a}, {0, 0}, {1, a}, c, out);
      break;
    case FillMethod::Radial360:
      // A full wipe is the plain rectangle, which needs only two triangles.
      if (a >= 1)
        AddRect(r, {0, 0}, {1, 1}, c, out);
      else
        AddRadial(r, image.fillOrigin, image.fillClockwise, a, c, out);
      break;
  }
}

float TriangleArea(const std::vector<UiVertex>& t) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
    // Half the cross product of two sides; the absolute value makes either winding count as
    // positive. Overlapping triangles are each counted in full.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

}  // namespace engine::ui
