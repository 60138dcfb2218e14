/*
 * Measures places on a closed loop of points. The constructor works out each point's distance from
 * the first and the legs between neighbours; Locate projects a position onto those legs and keeps
 * the nearest, and Advance turns two of the resulting distances into a signed step along the loop.
 */
#include "race/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"

namespace game {

using engine::Vector3;

RoutePath::RoutePath(std::vector<Vector3> points) : points_(std::move(points)) {
  float at = 0.f;
  for (std::size_t k = 0; k < points_.size(); ++k) {
    starts_.push_back(at);
    at += Vector3::Distance(points_[k], points_[(k + 1) % points_.size()]);
    const Vector3 leg = points_[(k + 1) % points_.size()] - points_[k];
    const float legLength = leg.Magnitude();
    // A zero-length leg would make Locate divide by zero, so it is left out. The point's own index
    // goes into the leg because legs_ can then be shorter than points_.
    if (!(legLength <= 0.f)) legs_.push_back({k, leg, legLength, legLength * legLength});
  }
  length_ = points_.size() >= 2 ? at : 0.f;
}

RoutePath RoutePath::OfTrack() {
  std::vector<Vector3> points = ChildPositionsOf("AIRoute");
  if (points.size() < 3) points = ChildPositionsOf("Waypoints Container");
  return RoutePath(std::move(points));
}

std::vector<Vector3> ChildPositionsOf(std::string_view name) {
  std::vector<Vector3> points;
  if (const engine::SceneObject* parent = engine::SceneObject::Find(name))
    for (const engine::Transform* child : parent->transform().children()) points.push_back(child->position());
  return points;
}

RoutePath::Place RoutePath::Locate(Vector3 position) const {
  Place best;
  if (empty()) return best;
  float nearest = std::numeric_limits<float>::max();
  const Leg* found = nullptr;
  float foundT = 0.f;
  for (const Leg& leg : legs_) {
    const Vector3 a = points_[leg.from];
    const float t = std::clamp(Vector3::Dot(position - a, leg.along) / leg.lengthSquared, 0.f, 1.f);
    const float d = (a + leg.along * t - position).SqrMagnitude();
    if (d >= nearest) continue;
    nearest = d;
    found = &leg;
    foundT = t;
  }
  if (found) {
    best.distance = starts_[found->from] + foundT * found->length;
    best.direction = Vector3(found->along.x, 0.f, found->along.z).Normalized();
  }
  return best;
}

float RoutePath::Advance(float from, float to) const {
  if (empty()) return 0.f;
  // On a 100 m loop, going from 95 to 5 gives -90; that is below -50, so the length is added and
  // the result is 10, forward over the start line.
  float d = std::fmod(to - from, length_);
  if (d > length_ / 2) d -= length_;
  if (d < -length_ / 2) d += length_;
  return d;
}

}  // namespace game
