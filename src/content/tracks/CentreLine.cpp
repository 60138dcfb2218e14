/*
 * Turns a track's control points into a closed loop of samples and answers queries about it. Build
 * rounds the corners into guide points, runs a dense curve through them, resamples that evenly and
 * smooths the heights; only then does it derive directions, distances and curvature, and it fills
 * the cell index last. Near reads that index and Nearest searches through Near. Sample numbers and
 * distances wrap round the loop.
 */
#include "content/tracks/CentreLine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/tracks/Polyline.h"

namespace content {

namespace {

using engine::kPi;

// Height comes last here, so brace lists read x, z, y, unlike Vector3.
struct Guide {
  float x, z, y;
};

// Yaw 0 points along +z and grows towards +x, so sin(yaw) is the x part of a heading and cos(yaw)
// the z part.
float Yaw(float dx, float dz) {
  return std::atan2(dx, dz);
}
// The result lies above -pi and up to pi, so a heading change of 270 degrees becomes a turn of
// -90.
float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}
// The horizontal right-hand side of a heading (yaw in radians).
Guide RightOf(float yaw) {
  return {std::cos(yaw), -std::sin(yaw), 0};
}

// Where a corner's arc starts and ends, and which way it turns.
struct Fillet {
  Guide entry, exit;
  float yawIn = 0, turn = 0, radius = 0;
  Guide centre{};
};

Fillet MakeFillet(const TrackDef& track, int i) {
  const auto& pts = track.points;
  int n = static_cast<int>(pts.size());
  const ControlPoint& p = pts[i];
  const ControlPoint& a = pts[(i + n - 1) % n];
  const ControlPoint& b = pts[(i + 1) % n];
  Fillet f;
  // A point without a radius keeps entry and exit on itself, so the line passes straight through
  // it.
  f.entry = f.exit = {p.x, p.z, p.y};
  f.radius = p.radius;
  if (p.radius <= 0) return f;
  float yawIn = Yaw(p.x - a.x, p.z - a.z), yawOut = Yaw(b.x - p.x, b.z - p.z);
  f.yawIn = yawIn;
  f.turn = WrapAngle(yawOut - yawIn);
  // Distance from the corner point back to where the arc touches each leg: radius 20 takes 20 m of
  // both legs at a 90 degree turn, and about 11.5 m at 60.
  float t = p.radius * std::tan(std::fabs(f.turn) / 2);
  f.entry = {p.x - std::sin(yawIn) * t, p.z - std::cos(yawIn) * t, p.y};
  f.exit = {p.x + std::sin(yawOut) * t, p.z + std::cos(yawOut) * t, p.y};
  Guide r = RightOf(yawIn);
  // A positive turn bends right, so the arc's centre lies to the right of the incoming leg.
  float side = f.turn > 0 ? 1.f : -1.f;
  f.centre = {f.entry.x + r.x * p.radius * side, f.entry.z + r.z * p.radius * side, p.y};
  return f;
}

// The corners' arcs and the straight legs between them as a dense polyline.
std::vector<Guide> GuidePoints(const TrackDef& track) {
  int n = static_cast<int>(track.points.size());
  if (n < 3) throw std::logic_error("track " + track.name + " needs at least three points");
  // With no arc at point 0 the first guide point is the control point itself, and the later steps
  // keep it first, so distance 0 falls there.
  if (track.points[0].radius > 0)
    throw std::logic_error("track " + track.name + ": the start point takes no radius");
  std::vector<Fillet> fillets;
  for (int i = 0; i < n; ++i) fillets.push_back(MakeFillet(track, i));
  std::vector<Guide> out;
  for (int i = 0; i < n; ++i) {
    const Fillet& f = fillets[i];
    // Steps of at most about 3 m: a 90 degree arc of radius 20 is 31.4 m long and gets 11 steps,
    // so 12 points.
    int arcSteps =
        f.radius > 0 ? std::max(2, static_cast<int>(std::ceil(std::fabs(f.turn) * f.radius / 3.f))) : 0;
    float side = f.turn > 0 ? 1.f : -1.f;
    for (int k = 0; k <= arcSteps; ++k) {
      float yaw = f.yawIn + f.turn * k / std::max(arcSteps, 1);
      Guide r = RightOf(yaw);
      out.push_back(
          arcSteps ? Guide{f.centre.x - r.x * f.radius * side, f.centre.z - r.z * f.radius * side, f.centre.y}
                   : f.entry);
    }
    const Fillet& next = fillets[(i + 1) % n];
    float dx = next.entry.x - f.exit.x, dz = next.entry.z - f.exit.z;
    // When two arcs need more than the leg between them, the joining piece points backwards. A
    // deviation of more than 60 degrees from the control points' direction is rejected as an
    // overlap.
    float legDir = Yaw(dx, dz), before = Yaw(track.points[(i + 1) % n].x - track.points[i].x,
                                             track.points[(i + 1) % n].z - track.points[i].z);
    bool touching = std::hypot(dx, dz) < 0.5f;  // two arcs that meet with no straight between
    if (!touching && std::cos(legDir - before) < 0.5f)
      throw std::logic_error("track " + track.name + ": the corners at points " + std::to_string(i) +
                             " and " + std::to_string((i + 1) % n) + " overlap; use smaller radii");
    int legSteps = static_cast<int>(std::ceil(std::hypot(dx, dz) / 8.f));
    // Both ends are left out because the arcs, or the bare corner points, already add them; a 20 m
    // leg gets 3 steps and 2 inner points.
    for (int k = 1; k < legSteps; ++k) {
      float t = static_cast<float>(k) / legSteps;
      // Height changes only along the legs; each arc stays level at its control point's height.
      out.push_back({f.exit.x + dx * t, f.exit.z + dz * t, f.exit.y + (next.entry.y - f.exit.y) * t});
    }
  }
  return out;
}

// A centripetal Catmull-Rom point between p1 and p2 (t from 0 to 1).
Guide CatmullRom(const Guide& p0, const Guide& p1, const Guide& p2, const Guide& p3, float u) {
  auto knot = [](const Guide& a, const Guide& b) {
    // The lower limit keeps neighbouring knots apart when points coincide, as where two arcs
    // touch; otherwise mix would divide by zero.
    return std::max(std::sqrt(std::hypot(b.x - a.x, b.z - a.z)), 1e-3f);
  };
  float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
  float t = t1 + (t2 - t1) * u;
  auto mix = [](const Guide& a, const Guide& b, float ta, float tb, float tt) {
    float wa = (tb - tt) / (tb - ta), wb = (tt - ta) / (tb - ta);
    return Guide{a.x * wa + b.x * wb, a.z * wa + b.z * wb, 0};
  };
  Guide a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
  Guide b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
  Guide c = mix(b1, b2, t1, t2, t);
  // The curve shapes only the ground plane; mix drops the height, which is interpolated linearly
  // here so it cannot overshoot.
  c.y = p1.y + (p2.y - p1.y) * u;
  return c;
}

std::vector<Guide> DenseLine(const std::vector<Guide>& g) {
  int n = static_cast<int>(g.size());
  std::vector<Guide> dense;
  for (int i = 0; i < n; ++i) {
    const Guide &p0 = g[(i + n - 1) % n], &p1 = g[i], &p2 = g[(i + 1) % n], &p3 = g[(i + 2) % n];
    int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(p2.x - p1.x, p2.z - p1.z) / 0.5f)));
    // Stops short of p2, which the next segment adds as its own first point.
    for (int k = 0; k < steps; ++k)
      dense.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / steps));
  }
  return dense;
}

// Even steps along the dense line, by horizontal distance.
std::vector<Vector3> Resample(const std::vector<Guide>& dense, float spacing) {
  std::vector<Vector3> pts;
  pts.reserve(dense.size());
  for (const Guide& g : dense) pts.push_back({g.x, g.y, g.z});
  return ResampleLoop(pts, spacing, LoopDistance::Horizontal);
}

// Rounds off the kinks of the piecewise-straight climbs: three passes of a moving average.
void SmoothHeights(std::vector<Vector3>& pts, float spacing) {
  int n = static_cast<int>(pts.size());
  // The window reaches about 12 m each way: spacing 2 gives half = 6, an average over 13 samples.
  int half = std::max(1, static_cast<int>(std::lround(12.f / spacing)));
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<float> y(n);
    for (int i = 0; i < n; ++i) {
      float sum = 0;
      for (int k = -half; k <= half; ++k) sum += pts[((i + k) % n + n) % n].y;
      y[i] = sum / (2 * half + 1);
    }
    // Written back only after the whole pass, so each average reads heights from the pass before.
    for (int i = 0; i < n; ++i) pts[i].y = y[i];
  }
}

}  // namespace

float FlatDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

CentreLine CentreLine::Build(const TrackDef& track, float spacing) {
  std::vector<Vector3> pts = Resample(DenseLine(GuidePoints(track)), spacing);
  SmoothHeights(pts, spacing);
  CentreLine line;
  int n = static_cast<int>(pts.size());
  line.samples_.resize(n);
  float distance = 0;
  for (int i = 0; i < n; ++i) {
    Vector3 prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
    CentreSample& s = line.samples_[i];
    s.position = pts[i];
    s.forward = (next - prev).Normalized();
    s.flatForward = Vector3(next.x - prev.x, 0, next.z - prev.z).Normalized();
    s.right = {s.flatForward.z, 0, -s.flatForward.x};
    s.halfWidth = track.roadWidth / 2;
    s.onDeck = track.deckAbove > 0 && s.position.y > track.deckAbove;
    s.distance = distance;
    // Measured in 3D although the points are evenly spaced horizontally, so steps on a slope count
    // slightly longer and spacing_ is an average.
    distance += Vector3::Distance(pts[i], next);
  }
  line.length_ = distance;
  line.spacing_ = distance / n;
  // Needs a second loop because it reads the flatForward of the following sample.
  for (int i = 0; i < n; ++i) {
    Vector3 a = line.samples_[(i + n - 1) % n].flatForward, b = line.samples_[(i + 1) % n].flatForward;
    float turn = WrapAngle(Yaw(b.x, b.z) - Yaw(a.x, a.z));
    line.samples_[i].curvature = turn / std::max(FlatDistance(pts[(i + n - 1) % n], pts[(i + 1) % n]), 1e-3f);
  }
  line.BuildIndex();
  return line;
}

int CentreLine::Wrap(int i) const {
  int n = count();
  return ((i % n) + n) % n;
}

int CentreLine::IndexAt(float distance) const {
  float d = std::fmod(distance, length_);
  if (d < 0) d += length_;
  // Finds the first sample beyond d and steps back one: with samples at 0, 2 and 4, distance 3
  // gives index 1.
  auto it = std::upper_bound(samples_.begin(), samples_.end(), d,
                             [](float v, const CentreSample& s) { return v < s.distance; });
  return std::max(0, static_cast<int>(it - samples_.begin()) - 1);
}

CentreSample CentreLine::At(float distance) const {
  float d = std::fmod(distance, length_);
  if (d < 0) d += length_;
  int i = IndexAt(d);
  const CentreSample& a = samples_[i];
  const CentreSample& b = (*this)[i + 1];
  // The last sample is followed by sample 0, whose distance is 0, so the closing step is measured
  // to the loop's length.
  float span = (i + 1 == count() ? length_ : b.distance) - a.distance;
  float t = span > 0 ? (d - a.distance) / span : 0.f;
  // Width and deck flag are taken from the sample behind, not blended.
  CentreSample s = a;
  s.position = Vector3::Lerp(a.position, b.position, t);
  s.forward = Vector3::Lerp(a.forward, b.forward, t).Normalized();
  s.flatForward = Vector3::Lerp(a.flatForward, b.flatForward, t).Normalized();
  s.right = {s.flatForward.z, 0, -s.flatForward.x};
  s.curvature = engine::Lerp(a.curvature, b.curvature, t);
  s.distance = d;
  return s;
}

float CentreLine::ArcBetween(float a, float b) const {
  float d = std::fabs(std::fmod(a - b, length_));
  // On a 1000 m loop, 990 and 20 differ by 970, so the way across the start, 30, is returned.
  return std::min(d, length_ - d);
}

long long CentreLine::CellKey(int cx, int cz) const {
  // The unsigned cast stops a negative cz from spreading its sign bits over the half that holds
  // cx.
  return (static_cast<long long>(cx) << 32) ^ static_cast<long long>(static_cast<unsigned>(cz));
}

void CentreLine::BuildIndex() {
  cells_.clear();
  for (int i = 0; i < count(); ++i) {
    const Vector3& p = samples_[i].position;
    cells_[CellKey(static_cast<int>(std::floor(p.x / cellSize_)),
                   static_cast<int>(std::floor(p.z / cellSize_)))]
        .push_back(i);
  }
}

std::vector<int> CentreLine::Near(Vector3 p, float radius) const {
  std::vector<int> out;
  int x0 = static_cast<int>(std::floor((p.x - radius) / cellSize_)),
      x1 = static_cast<int>(std::floor((p.x + radius) / cellSize_));
  int z0 = static_cast<int>(std::floor((p.z - radius) / cellSize_)),
      z1 = static_cast<int>(std::floor((p.z + radius) / cellSize_));
  for (int cx = x0; cx <= x1; ++cx)
    for (int cz = z0; cz <= z1; ++cz) {
      auto it = cells_.find(CellKey(cx, cz));
      if (it == cells_.end()) continue;
      for (int i : it->second)
        if (FlatDistance(samples_[i].position, p) <= radius) out.push_back(i);
    }
  // Cells are visited in grid order; sorting restores the order along the line.
  std::sort(out.begin(), out.end());
  return out;
}

int CentreLine::Nearest(Vector3 p, float maxRadius) const {
  for (float r = cellSize_;; r *= 2) {
    float radius = std::min(r, maxRadius);
    int best = -1;
    float bestD = 1e30f;
    for (int i : Near(p, radius)) {
      float d = FlatDistance(samples_[i].position, p);
      if (d < bestD) bestD = d, best = i;
    }
    // Near returns every sample in the circle, so the closest hit is final and only an empty
    // search doubles the radius. The last cut-off ends the search after 163840 m even when
    // maxRadius is larger.
    if (best >= 0 || radius >= maxRadius || r > 1e5f) return best;
  }
}

float CentreLine::Lateral(int i, Vector3 p) const {
  const CentreSample& s = (*this)[i];
  // The right vector is horizontal, so a height difference does not affect the offset.
  return Vector3::Dot(p - s.position, s.right);
}

}  // namespace content
