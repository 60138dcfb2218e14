#include "content/tracks/TrackGeometry.h"

#include <cmath>

#include "content/geometry/MeshBuilder.h"
#include "content/tracks/TrackDimensions.h"

namespace content {

namespace {

using engine::Color;

Vector3 UpOf(const CentreSample& s) {
  return Vector3::Cross(s.forward, s.right).Normalized();
}

// Sample i, with the loop's first sample repeated at the end (at the full length) so that
// textures running along the road do not squeeze into the closing step.
CentreSample LoopSample(const CentreLine& line, int i) {
  CentreSample s = line[i];
  if (i == line.count()) s.distance = line.length();
  return s;
}

// A strip along the whole loop: `across` gives the cross-section's offsets, `uv` their u.
void Strip(MeshBuilder& b, const CentreLine& line, const std::vector<float>& across,
           const std::vector<float>& us, float lift, float vPerMetre, Color color) {
  int cols = static_cast<int>(across.size());
  std::uint32_t first = static_cast<std::uint32_t>(b.mesh().vertices.size());
  for (int i = 0; i <= line.count(); ++i) {
    CentreSample s = LoopSample(line, i);
    Vector3 up = UpOf(s);
    for (int k = 0; k < cols; ++k)
      b.Vertex(s.position + s.right * across[k] + up * lift, up, color, {us[k], s.distance * vPerMetre});
  }
  for (int i = 0; i < line.count(); ++i)
    for (int k = 0; k + 1 < cols; ++k) {
      std::uint32_t a = first + i * cols + k, c = first + (i + 1) * cols + k;
      b.Triangle(a, a + 1, c + 1, Vector3::Up());
      b.Triangle(a, c + 1, c, Vector3::Up());
    }
}

void BuildRoad(TrackGeometry& g, const CentreLine& line) {
  MeshBuilder b(g.road);
  float hw = line[0].halfWidth, w = HalfBetweenWalls(hw);
  const float edge = 0.045f;
  Strip(b, line, {-w, -hw, hw, w}, {0, edge, 1 - edge, 1}, 0, 0.1f, Color::White());
}

// The quad on the road surface at `distance`, `lateral` metres from the centre, of `width`
// across and `length` along.
void PaintQuad(MeshBuilder& b, const CentreLine& line, float distance, float lateral, float width,
               float length, Color color) {
  CentreSample s = line.At(distance);
  Vector3 up = UpOf(s), c = s.position + s.right * lateral + up * 0.02f;
  Vector3 r = s.right * (width / 2), f = s.forward * (length / 2);
  b.FlatQuad(c - r - f, c + r - f, c + r + f, c - r + f, up, color);
}

void BuildMarkings(TrackGeometry& g, const CentreLine& line, const RaceLayout& layout,
                   const TrackTheme& theme) {
  MeshBuilder b(g.markings);
  float hw = line[0].halfWidth;
  int cells = static_cast<int>(std::round(2 * hw / 1.f));
  float cell = 2 * hw / cells;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < cells; ++k)
      PaintQuad(b, line, (row - 0.5f) * cell, -hw + (k + 0.5f) * cell, cell, cell,
                (row + k) % 2 ? Color::Rgb(25, 25, 25) : Color::White());
  for (const GridSlot& slot : layout.grid) {
    // A bracket in front of each slot: a bar across and two short arms back along the road.
    float front = slot.distance + 2.8f;
    PaintQuad(b, line, front, slot.lateral, 2.8f, 0.25f, theme.roadLines);
    PaintQuad(b, line, front - 0.9f, slot.lateral - 1.3f, 0.2f, 1.8f, theme.roadLines);
    PaintQuad(b, line, front - 0.9f, slot.lateral + 1.3f, 0.2f, 1.8f, theme.roadLines);
  }
}

// Corners worth a kerb: tighter than this radius, widened a little along the road.
std::vector<bool> KerbedSamples(const CentreLine& line) {
  int n = line.count();
  std::vector<bool> tight(n), out(n);
  for (int i = 0; i < n; ++i) tight[i] = std::fabs(line[i].curvature) > 1.f / 140.f;
  int grow = static_cast<int>(6.f / line.spacing());
  for (int i = 0; i < n; ++i)
    for (int k = -grow; k <= grow && !out[i]; ++k) out[i] = tight[line.Wrap(i + k)];
  return out;
}

void BuildKerbs(TrackGeometry& g, const CentreLine& line, const TrackTheme& theme) {
  MeshBuilder b(g.kerbs);
  std::vector<bool> kerbed = KerbedSamples(line);
  const float inner = 1.0f, outer = 0.35f, rise = 0.06f;
  for (int i = 0; i < line.count(); ++i) {
    if (!kerbed[i]) continue;
    CentreSample s0 = line[i], s1 = LoopSample(line, i + 1);
    Color c = static_cast<int>(s0.distance / 2.f) % 2 ? theme.kerbA : theme.kerbB;
    for (float side : {-1.f, 1.f}) {
      auto at = [&](const CentreSample& s, float lateral, float h) {
        return s.position + s.right * (side * lateral) + UpOf(s) * h;
      };
      float hw = s0.halfWidth;
      Vector3 a0 = at(s0, hw - inner, 0.01f), a1 = at(s1, hw - inner, 0.01f);
      Vector3 m0 = at(s0, hw - 0.2f, rise), m1 = at(s1, hw - 0.2f, rise);
      Vector3 o0 = at(s0, hw + outer, 0.01f), o1 = at(s1, hw + outer, 0.01f);
      Vector3 up = UpOf(s0);
      b.FlatQuad(a0, m0, m1, a1, up - s0.right * (side * 0.1f), c);
      b.FlatQuad(m0, o0, o1, m1, up + s0.right * (side * 0.3f), c);
    }
  }
}

}  // namespace

void BuildWalls(TrackGeometry& g, const TrackDef& track, const CentreLine& line);
void BuildDeck(TrackGeometry& g, const CentreLine& line, const Terrain& terrain);
void BuildCollider(TrackGeometry& g, const CentreLine& line);

TrackGeometry BuildTrackGeometry(const TrackDef& track, const CentreLine& line, const RaceLayout& layout,
                                 const Terrain& terrain) {
  TrackGeometry g;
  BuildRoad(g, line);
  BuildMarkings(g, line, layout, track.theme);
  if (track.kerbs) BuildKerbs(g, line, track.theme);
  BuildWalls(g, track, line);
  BuildDeck(g, line, terrain);
  BuildCollider(g, line);
  return g;
}

}  // namespace content
