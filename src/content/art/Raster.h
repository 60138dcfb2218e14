#pragma once
// Drawing into an engine::Image with smooth edges: every shape is a signed distance in pixels
// (negative inside), turned into coverage at each pixel centre. Pixel coordinates run from the
// top-left corner, x to the right and y down, as the image's rows do.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/core/Image.h"
#include "platform/engine/core/Math.h"

namespace content {

using engine::Color;
using engine::Image;
using engine::Vector2;

// Signed distances (pixels) of basic shapes.
float SdCircle(Vector2 p, Vector2 centre, float radius);
float SdSegment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
float SdRoundedBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius);
float SdPolygon(Vector2 p, const std::vector<Vector2>& pts);

struct Box2 {
  float x0, y0, x1, y1;
};

class Raster {
 public:
  explicit Raster(Image& image) : image_(image) {}

  // Blends `color` over every pixel inside the shape, with a one-pixel soft edge.
  template <class Sdf>
  void Fill(Sdf sdf, Box2 box, Color color) {
    int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
    int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(box.x1)) + 1);
    int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(box.y1)) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float cover = engine::Clamp01(0.5f - sdf(Vector2(x + 0.5f, y + 0.5f)));
        if (cover <= 0.f) continue;
        Color c = color;
        c.a *= cover;
        image_.BlendPixel(x, y, c);
      }
  }
  void Circle(Vector2 centre, float radius, Color color);
  void Ring(Vector2 centre, float radius, float thickness, Color color);
  void RoundedBox(Vector2 centre, Vector2 halfSize, float radius, Color color);
  void Polygon(const std::vector<Vector2>& pts, Color color);
  void Line(Vector2 a, Vector2 b, float width, Color color);
  // A thick line through the points with round joins, drawn in one pass so it does not darken
  // where its pieces overlap.
  void Polyline(const std::vector<Vector2>& pts, float width, Color color, bool closed);
  // Fills the whole image from `top` to `bottom`.
  void VerticalGradient(Color top, Color bottom);
  // Darkens or lightens towards the edges: a soft vignette for portraits and cards.
  void Vignette(float strength);

  Image& image() { return image_; }

 private:
  Image& image_;
};

// A regular polygon or star: `points` tips at `outer`, with `inner` between them (inner =
// outer for a plain polygon), the first tip straight up, turned by `turnDeg`.
std::vector<Vector2> StarPoints(Vector2 centre, int points, float outer, float inner, float turnDeg = 0);
// Maps points from a 0..1 unit design box into a square of `size` pixels.
std::vector<Vector2> Scaled(const std::vector<Vector2>& unit, float size, Vector2 offset = {0, 0});

}  // namespace content
