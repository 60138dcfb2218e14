#pragma once
// A closed route through the track as a chain of points (the racing line, or the waypoints):
// where along it a position lies, which way it runs there, and how far a car came between two
// looks, across the start line too.

#include <cstddef>
#include <vector>

#include "platform/engine/core/Math.h"

namespace game {

class RoutePath {
 public:
  // The place on the route nearest to a position.
  struct Place {
    float distance = 0.f;       // metres from the first point, 0 up to the route's length
    engine::Vector3 direction;  // the way the route runs there, level (no height), unit length
  };

  RoutePath() = default;
  // Fewer than two distinct points make an empty route.
  explicit RoutePath(std::vector<engine::Vector3> points);

  bool empty() const { return length_ <= 0.f; }
  float length() const { return length_; }
  Place Locate(engine::Vector3 position) const;
  // Metres driven along the route from `from` to `to` (two Place distances), the short way round
  // the loop: negative when the second lies behind the first.
  float Advance(float from, float to) const;

 private:
  // A leg from one point to the next, worked out once: Locate runs often on long routes.
  struct Leg {
    std::size_t from;
    engine::Vector3 along;  // to the next point
    float length, lengthSquared;
  };
  std::vector<engine::Vector3> points_;
  std::vector<float> starts_;  // distance of each point from the first
  std::vector<Leg> legs_;      // the legs of non-zero length
  float length_ = 0.f;
};

}  // namespace game
