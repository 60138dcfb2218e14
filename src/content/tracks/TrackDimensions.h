#pragma once
// Sizes shared by every track: how the road, walls, waypoints and grid are laid out around the
// centre line. In metres.

namespace content {

inline constexpr float kShoulder = 0.6f;  // painted edge to the wall's face
inline constexpr float kWallThickness = 0.8f;
inline constexpr float kWallHeight = 1.1f;
inline constexpr float kWaypointDepth = 4.f;  // along the road: longer than a car moves in a physics step
inline constexpr float kWaypointHeight = 6.f;
inline constexpr float kWaypointSpacing = 45.f;  // aimed for between waypoints
inline constexpr int kGridSlots = 12;            // the largest field is 11 cars
inline constexpr float kGridFirstRow = 10.f;     // pole position behind the start line
inline constexpr float kGridStep = 4.5f;         // between consecutive slots (staggered columns)
inline constexpr float kRouteSpacing = 3.f;      // between points of the computer drivers' line
inline constexpr float kRouteMargin = 2.5f;  // from the line to the road's painted edge: 3 m from the walls
inline constexpr float kBridgeClearance = 5.5f;  // road to road where the track crosses itself
inline constexpr float kWaypointLift = 1.f;  // a waypoint object above the road; its box stands on the road
inline constexpr float kGridLift = 0.3f;     // a grid slot above the road: cars drop onto their wheels

// Half the width between the walls' faces for a road of half-width `halfWidth`.
constexpr float HalfBetweenWalls(float halfWidth) {
  return halfWidth + kShoulder;
}
// From the centre line to the far side of the wall.
constexpr float HalfCorridor(float halfWidth) {
  return halfWidth + kShoulder + kWallThickness;
}
// Length of road before the start line that the grid takes up.
constexpr float GridLength() {
  return kGridFirstRow + (kGridSlots - 1) * kGridStep;
}

}  // namespace content
