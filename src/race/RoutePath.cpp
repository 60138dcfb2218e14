#include "race/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Vector3;

RoutePath::RoutePath(std::vector<Vector3> points) : points_(std::move(points)) {
  float at = 0.f;
  for (std::size_t k = 0; k < points_.size(); ++k) {
    starts_.push_back(at);
    at += Vector3::Distance(points_[k], points_[(k + 1) % points_.size()]);
  }
  length_ = points_.size() >= 2 ? at : 0.f;
}

RoutePath::Place RoutePath::Locate(Vector3 position) const {
  Place best;
  if (empty()) return best;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t k = 0; k < points_.size(); ++k) {
    const Vector3 a = points_[k];
    const Vector3 leg = points_[(k + 1) % points_.size()] - a;
    const float legLength = leg.Magnitude();
    if (legLength <= 0.f) continue;
    const float t = std::clamp(Vector3::Dot(position - a, leg) / (legLength * legLength), 0.f, 1.f);
    const float d = (a + leg * t - position).SqrMagnitude();
    if (d >= nearest) continue;
    nearest = d;
    best.distance = starts_[k] + t * legLength;
    best.direction = Vector3(leg.x, 0.f, leg.z).Normalized();
  }
  return best;
}

float RoutePath::Advance(float from, float to) const {
  if (empty()) return 0.f;
  float d = std::fmod(to - from, length_);
  if (d > length_ / 2) d -= length_;
  if (d < -length_ / 2) d += length_;
  return d;
}

}  // namespace game
