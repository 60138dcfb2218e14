/*
 * Finds a smooth path round a closed circuit by moving a sideways offset at each centre-line
 * sample. Offsets start at zero, Relax pulls them taut and Smooth evens them out, both holding
 * them inside the same per-sample limits. RacingLinePoints then turns the offsets into positions
 * and resamples them at the wanted spacing.
 */
#include "content/tracks/RacingLine.h"

#include <algorithm>
#include <cmath>

#include "content/tracks/Polyline.h"

namespace content {

namespace {

Vector3 PointAt(const CentreLine& line, const std::vector<float>& offsets, int i) {
  const CentreSample& s = line[i];
  // Relax passes indexes below zero and past the end, so the plain vector needs the wrapped one.
  return s.position + s.right * offsets[line.Wrap(i)];
}

// Moves every point towards the middle of its neighbours `reach` samples away, within the road.
void Relax(const CentreLine& line, std::vector<float>& offsets, const std::vector<float>& limit, int reach) {
  int n = line.count();
  for (int i = 0; i < n; ++i) {
    Vector3 mid = (PointAt(line, offsets, i - reach) + PointAt(line, offsets, i + reach)) * 0.5f;
    float target = line.Lateral(i, mid);
    offsets[i] = engine::Clamp(offsets[i] + 0.6f * (target - offsets[i]), -limit[i], limit[i]);
  }
}

// Averages into a separate vector, so that no sample reads an already smoothed neighbour, and
// clamps again because the average can exceed a narrow sample's limit.
void Smooth(std::vector<float>& offsets, const std::vector<float>& limit, int half) {
  int n = static_cast<int>(offsets.size());
  std::vector<float> out(n);
  for (int i = 0; i < n; ++i) {
    float sum = 0;
    for (int k = -half; k <= half; ++k) sum += offsets[((i + k) % n + n) % n];
    out[i] = engine::Clamp(sum / (2 * half + 1), -limit[i], limit[i]);
  }
  offsets = out;
}

}  // namespace

std::vector<float> RacingLineOffsets(const CentreLine& line, float margin) {
  int n = line.count();
  std::vector<float> offsets(n, 0.f), limit(n);
  for (int i = 0; i < n; ++i) limit[i] = std::max(0.f, line[i].halfWidth - margin);
  // Coarse to fine: long reaches straighten the line over whole corners, short ones settle it.
  int spacing = std::max(1, static_cast<int>(std::lround(line.spacing())));
  // With samples 2 m apart the reaches are 12, 6, 3 and 1 samples.
  for (int reach : {24 / spacing, 12 / spacing, 6 / spacing, 2 / spacing})
    for (int pass = 0; pass < 60; ++pass) Relax(line, offsets, limit, std::max(reach, 1));
  for (int pass = 0; pass < 3; ++pass) Smooth(offsets, limit, std::max(1, 8 / spacing));
  return offsets;
}

std::vector<Vector3> RacingLinePoints(const CentreLine& line, float margin, float spacing) {
  std::vector<float> offsets = RacingLineOffsets(line, margin);
  int n = line.count();
  std::vector<Vector3> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = PointAt(line, offsets, i);
  return ResampleLoop(pts, spacing, LoopDistance::Full);
}

}  // namespace content
