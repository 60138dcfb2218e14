#pragma once
// A closed route through the track as a chain of points (the racing line, or the waypoints):
// where along it a position lies, which way it runs there, and how far a car came between two
// looks, across the start line too.

#include <cstddef>
#include <string_view>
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

  // The route the race follows on the loaded track: the racing line "AIRoute", or the waypoints
  // ("Waypoints Container") on a track without one.
  static RoutePath OfTrack();

  bool empty() const { return length_ <= 0.f; }
  const std::vector<engine::Vector3>& points() const { return points_; }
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

// Where the direct children of the active object `name` stand, in order; none without it.
std::vector<engine::Vector3> ChildPositionsOf(std::string_view name);

}  // namespace game
