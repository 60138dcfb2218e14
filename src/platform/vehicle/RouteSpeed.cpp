#include "platform/vehicle/RouteSpeed.h"

#include <cmath>
#include <cstddef>

namespace vehicle {

using engine::Vector3;

std::vector<float> RouteSpeedProfile(const std::vector<Vector3>& points, float spacing, int window,
                                     float braking,
                                     const std::function<float(float curvature)>& cornerSpeed) {
  const int n = static_cast<int>(points.size());
  auto flat = [](Vector3 v) { return Vector3{v.x, 0.f, v.z}; };
  auto at = [&](int i) { return points[static_cast<std::size_t>(((i % n) + n) % n)]; };
  std::vector<float> profile(points.size(), 0.f);
  for (int i = 0; i < n; ++i) {
    Vector3 in = flat(at(i) - at(i - window)).Normalized(), out = flat(at(i + window) - at(i)).Normalized();
    float bend = std::acos(engine::Clamp(Vector3::Dot(in, out), -1.f, 1.f));
    profile[static_cast<std::size_t>(i)] = cornerSpeed(bend / (static_cast<float>(window) * spacing));
  }
  // Work backwards from every corner: the speed it may carry is what still brakes down in time.
  // Twice round, so the bends just after the loop's end reach back past its start.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = n - 1; i >= 0; --i) {
      float next = profile[static_cast<std::size_t>((i + 1) % n)];
      float& here = profile[static_cast<std::size_t>(i)];
      here = std::min(here, std::sqrt(next * next + 2.f * braking * spacing));
    }
  return profile;
}

}  // namespace vehicle
