/*
 * Draws a circuit's plan from its centre line samples: PlanView fits them to the image, DrawRoad
 * strokes them, and DrawStartLine marks sample 0. Painting order does the layering, since later
 * strokes cover earlier ones: background, ground road, deck road, then the start line.
 */
#include "content/art/Thumbnails.h"

#include <algorithm>

#include "content/art/Raster.h"

namespace content {

namespace {

using engine::Color;

// From the ground plane to pixels: the whole circuit fitted in with a margin, north up.
struct PlanView {
  float scale = 1, ox = 0, oy = 0, minX = 0, maxZ = 0;

  PlanView(const CentreLine& line, int width, int height, float margin) {
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const CentreSample& s : line.samples()) {
      x0 = std::min(x0, s.position.x), x1 = std::max(x1, s.position.x);
      z0 = std::min(z0, s.position.z), z1 = std::max(z1, s.position.z);
    }
    // The tighter axis sets one scale for both, so the shape keeps its proportions, and the floor
    // of 1 avoids dividing by zero. A 680 by 212 circuit in 384 by 256 with margin 22 gets min(340
    // / 680, 212 / 212) = 0.5, and ox = 22, oy = 75 centre it.
    scale = std::min((width - 2 * margin) / std::max(x1 - x0, 1.f),
                     (height - 2 * margin) / std::max(z1 - z0, 1.f));
    minX = x0, maxZ = z1;
    ox = (width - (x1 - x0) * scale) / 2;
    oy = (height - (z1 - z0) * scale) / 2;
  }
  Vector2 operator()(engine::Vector3 p) const {
    return {ox + (p.x - minX) * scale, oy + (maxZ - p.z) * scale};
  }
};

Color Darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// The runs of the circuit at the same level: the whole loop, or the ground and the deck parts.
std::vector<std::vector<Vector2>> Runs(const CentreLine& line, const PlanView& view, bool deck) {
  std::vector<std::vector<Vector2>> runs(1);
  // Going on to count() brings the path back to sample 0, so line[] must wrap for both -1 and
  // count().
  for (int i = 0; i <= line.count(); ++i) {
    // The sample after a run joins it too, so neighbouring runs meet: with samples 10 to 14 on the
    // deck, the deck run holds 10 to 15, and the ground runs stop at 10 and resume at 15.
    bool mine = line[i].onDeck == deck || line[i - 1].onDeck == deck;
    if (mine)
      runs.back().push_back(view(line[i].position));
    else if (!runs.back().empty())
      runs.emplace_back();
  }
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](auto& r) { return r.size() < 2; }), runs.end());
  return runs;
}

// The widest stroke must go first: each narrower one covers its middle and leaves a dark rim and a
// wall band.
void DrawRoad(Raster& r, const std::vector<Vector2>& pts, const TrackTheme& theme, bool closed) {
  r.Polyline(pts, 15, Darker(theme.wall, 0.35f), closed);
  r.Polyline(pts, 12, theme.wall, closed);
  r.Polyline(pts, 8.5f, theme.road, closed);
}

void DrawStartLine(Raster& r, const CentreLine& line, const PlanView& view) {
  const CentreSample& s = line[0];
  Vector2 c = view(s.position);
  // Z is negated as in PlanView, because pixel rows grow downward. The sizes below are pixels as
  // long as these vectors have unit length.
  Vector2 across{s.right.x, -s.right.z}, along{s.flatForward.x, -s.flatForward.z};
  const float cell = 2.4f;
  r.Polygon({c + across * 8.f + along * 3.5f, c + across * 8.f - along * 3.5f,
             c - across * 8.f - along * 3.5f, c - across * 8.f + along * 3.5f},
            Color::Black());
  for (int i = -3; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      if ((i + j + 6) % 2) continue;
      Vector2 centre = c + across * ((i + 0.5f) * cell) + along * ((j - 0.5f) * cell);
      Vector2 a = across * (cell / 2), b = along * (cell / 2);
      r.Polygon({centre + a + b, centre + a - b, centre - a - b, centre - a + b}, Color::White());
    }
  // An arrow beside the line shows which way the cars race.
  Vector2 base = c + across * 17.f - along * 6.f, tip = base + along * 18.f;
  r.Line(base, tip, 3.f, Color::White());
  r.Polygon({tip + along * 6.f, tip - along * 2.f + across * 5.f, tip - along * 2.f - across * 5.f},
            Color::White());
}

}  // namespace

engine::Image TrackThumbnail(const TrackDef& track, const CentreLine& line, int width, int height) {
  const TrackTheme& t = track.theme;
  engine::Image image(width, height);
  Raster r(image);
  r.VerticalGradient(Color::Lerp(t.groundB, t.skyHorizon, 0.25f), Darker(t.groundA, 0.8f));
  r.Vignette(0.35f);
  PlanView view(line, width, height, 22);
  bool hasDeck = std::any_of(line.samples().begin(), line.samples().end(), [](auto& s) { return s.onDeck; });
  if (!hasDeck) {
    std::vector<Vector2> loop;
    for (const CentreSample& s : line.samples()) loop.push_back(view(s.position));
    DrawRoad(r, loop, t, true);
  } else {
    // Open runs break at sample 0, where the start slab later covers the joint.
    for (auto& run : Runs(line, view, false)) DrawRoad(r, run, t, false);
    for (auto& run : Runs(line, view, true)) DrawRoad(r, run, t, false);
  }
  DrawStartLine(r, line, view);
  return image;
}

}  // namespace content
