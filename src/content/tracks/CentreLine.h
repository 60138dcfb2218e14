#pragma once
// A track's centre line, smoothed from its control points and sampled at even steps. Every
// generated part of a track (road, walls, waypoints, grid, the computer drivers' line, scenery)
// is placed along these samples.

#include <unordered_map>
#include <vector>

#include "content/tracks/TrackDef.h"

namespace content {

using engine::Vector3;

struct CentreSample {
  Vector3 position;     // middle of the road surface
  Vector3 forward;      // direction of travel, following the slope
  Vector3 flatForward;  // the same on the ground plane
  Vector3 right;        // horizontal, to the right of the direction of travel
  float distance = 0;   // along the line from the start and finish line
  float curvature = 0;  // 1 / radius on the ground plane; positive bends to the right
  float halfWidth = 6;  // half the road width
  bool onDeck = false;  // carried on a deck with pillars above the ground
};

class CentreLine {
 public:
  // Smooths the track's corners and samples the line every `spacing` metres (rounded so the
  // closing step is as long as the others).
  static CentreLine Build(const TrackDef& track, float spacing = 2.f);

  const std::vector<CentreSample>& samples() const { return samples_; }
  int count() const { return static_cast<int>(samples_.size()); }
  const CentreSample& operator[](int i) const { return samples_[Wrap(i)]; }
  int Wrap(int i) const;
  float length() const { return length_; }
  float spacing() const { return spacing_; }

  // The line at a distance from the start (any value; it wraps round the loop), interpolated.
  CentreSample At(float distance) const;
  int IndexAt(float distance) const;
  // The shortest distance along the loop between two distances on it.
  float ArcBetween(float a, float b) const;

  // Samples within `radius` of `p` on the ground plane, and the nearest sample (-1 if none
  // within `maxRadius`).
  std::vector<int> Near(Vector3 p, float radius) const;
  int Nearest(Vector3 p, float maxRadius = 1e9f) const;
  // Sideways offset of `p` from sample i (positive: right of the line).
  float Lateral(int i, Vector3 p) const;

 private:
  long long CellKey(int cx, int cz) const;
  void BuildIndex();

  std::vector<CentreSample> samples_;
  float length_ = 0, spacing_ = 2;
  float cellSize_ = 20;
  std::unordered_map<long long, std::vector<int>> cells_;
};

// Horizontal distance between two points.
float FlatDistance(Vector3 a, Vector3 b);

}  // namespace content
