/*
 * Resamples a closed loop by adding up its segment lengths, then walking once round it and
 * interpolating at equal fractions of the total.
 */
#include "content/tracks/Polyline.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector3;

std::vector<Vector3> ResampleLoop(const std::vector<Vector3>& pts, float spacing, LoopDistance distance) {
  int n = static_cast<int>(pts.size());
  // The extra last entry holds the full length, closing segment included.
  std::vector<float> at(n + 1, 0.f);
  for (int i = 0; i < n; ++i) {
    const Vector3 &a = pts[i], &b = pts[(i + 1) % n];
    float step =
        distance == LoopDistance::Horizontal ? std::hypot(b.x - a.x, b.z - a.z) : Vector3::Distance(a, b);
    at[i + 1] = at[i] + step;
  }
  // Rounding to a whole count adjusts the step: 101 m at spacing 2 gives 51 points about 1.98 m
  // apart.
  int count = std::max(8, static_cast<int>(std::lround(at[n] / spacing)));
  std::vector<Vector3> out;
  out.reserve(static_cast<std::size_t>(count));
  int j = 0;
  for (int k = 0; k < count; ++k) {
    float s = at[n] * k / count;
    while (j + 1 < n && at[j + 1] <= s) ++j;
    float t = at[j + 1] > at[j] ? (s - at[j]) / (at[j + 1] - at[j]) : 0.f;
    out.push_back(Vector3::Lerp(pts[j], pts[(j + 1) % n], t));
  }
  return out;
}

}  // namespace content
