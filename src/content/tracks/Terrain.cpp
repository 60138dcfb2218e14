#include "content/tracks/Terrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/geometry/ContentRandom.h"
#include "content/geometry/MeshBuilder.h"
#include "content/tracks/TrackDimensions.h"

namespace content {

namespace {
float SmoothStep(float a, float b, float x) {
  float t = engine::Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}
constexpr float kBelowRoad = 0.5f;               // the ground along the road sits this far under it
constexpr float kBlend = 45.f;                   // metres over which the ground leaves the road's level
constexpr float kReach = 1.5f * Terrain::kCell;  // beyond the walls the ground stays level this far
// A ground triangle is left out only this far inside the walls' faces, this far below the road,
// where the ground beside the walls is above the foot of their outer face, and this far along
// the road from a deck (whose walls do not reach the ground).
constexpr float kHiddenInside = 1.f;
constexpr float kHiddenBelow = 0.2f;
constexpr float kWallFoot = 1.2f - 0.2f;  // the walls' outer face reaches 1.2 m below the road
constexpr float kHiddenFromDeck = 30.f;
}  // namespace

Terrain::Terrain(const TrackDef& track, const CentreLine& line) : track_(track), line_(line) {
  float xa = 1e9f, xb = -1e9f, za = 1e9f, zb = -1e9f;
  for (const CentreSample& s : line.samples()) {
    xa = std::min(xa, s.position.x), xb = std::max(xb, s.position.x);
    za = std::min(za, s.position.z), zb = std::max(zb, s.position.z);
  }
  x0_ = std::floor((xa - kMargin) / kCell) * kCell;
  z0_ = std::floor((za - kMargin) / kCell) * kCell;
  nx_ = static_cast<int>(std::ceil((xb + kMargin - x0_) / kCell)) + 1;
  nz_ = static_cast<int>(std::ceil((zb + kMargin - z0_) / kCell)) + 1;
  heights_.resize(static_cast<std::size_t>(nx_) * nz_);
  FindNearestRoad();
  for (int iz = 0; iz < nz_; ++iz)
    for (int ix = 0; ix < nx_; ++ix) {
      std::size_t k = static_cast<std::size_t>(iz) * nx_ + ix;
      float level = nearest_[k] >= 0 ? line_[nearest_[k]].position.y : 0.f;
      roadDistance_[k] = std::max(roadDistance_[k], 0.f);
      At(ix, iz) = Compute(x0_ + ix * kCell, z0_ + iz * kCell, roadDistance_[k], level);
    }
  FindRoadThatHides();
}

// For every centre-line sample, whether the road there can hide the ground under it: no deck
// within kHiddenFromDeck along the road, and the ground outside both walls above the foot of
// their outer face (so no line of sight passes under a wall).
void Terrain::FindRoadThatHides() {
  const int deckReach = static_cast<int>(std::ceil(kHiddenFromDeck / line_.spacing()));
  hides_.assign(static_cast<std::size_t>(line_.count()), 0);
  for (int i = 0; i < line_.count(); ++i) {
    bool nearDeck = false;
    for (int k = -deckReach; k <= deckReach && !nearDeck; ++k) nearDeck = line_[i + k].onDeck;
    if (nearDeck) continue;
    const CentreSample& s = line_[i];
    bool footCovered = true;
    for (float side : {-1.f, 1.f}) {
      Vector3 out = s.position + s.right * (side * (HalfCorridor(s.halfWidth) + 0.3f));
      footCovered = footCovered && HeightAt(out.x, out.z) > s.position.y - kWallFoot;
    }
    hides_[static_cast<std::size_t>(i)] = footCovered;
  }
}

// The nearest road on the ground for every grid point: exact near the road, then carried
// outwards from neighbour to neighbour in two sweeps (each point checks its neighbours' road).
void Terrain::FindNearestRoad() {
  roadDistance_.assign(heights_.size(), 1e9f);
  nearest_.assign(heights_.size(), -1);
  for (int i = 0; i < line_.count(); ++i) {
    const CentreSample& s = line_[i];
    if (s.onDeck) continue;
    int cx = static_cast<int>(std::lround((s.position.x - x0_) / kCell));
    int cz = static_cast<int>(std::lround((s.position.z - z0_) / kCell));
    for (int iz = std::max(cz - 3, 0); iz <= std::min(cz + 3, nz_ - 1); ++iz)
      for (int ix = std::max(cx - 3, 0); ix <= std::min(cx + 3, nx_ - 1); ++ix) Offer(ix, iz, i);
  }
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (int iz = 0; iz < nz_; ++iz)
      for (int ix = 0; ix < nx_; ++ix)
        for (auto [dx, dz] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
          Propagate(ix, iz, ix + dx, iz + dz);
    for (int iz = nz_ - 1; iz >= 0; --iz)
      for (int ix = nx_ - 1; ix >= 0; --ix)
        for (auto [dx, dz] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}}) Propagate(ix, iz, ix + dx, iz + dz);
  }
}

// Offers grid point (ix, iz) the road at centre-line sample `sample`.
void Terrain::Offer(int ix, int iz, int sample) {
  const CentreSample& s = line_[sample];
  // Negative inside the corridor, so that the nearest of several overlapping roads wins.
  float d = FlatDistance(s.position, {x0_ + ix * kCell, 0, z0_ + iz * kCell}) - HalfCorridor(s.halfWidth);
  std::size_t k = static_cast<std::size_t>(iz) * nx_ + ix;
  if (d < roadDistance_[k]) roadDistance_[k] = d, nearest_[k] = sample;
}

// Offers grid point (ix, iz) the road nearest to its neighbour (nx, nz).
void Terrain::Propagate(int ix, int iz, int nx, int nz) {
  if (nx < 0 || nx >= nx_ || nz < 0 || nz >= nz_) return;
  int sample = nearest_[static_cast<std::size_t>(nz) * nx_ + nx];
  if (sample >= 0) Offer(ix, iz, sample);
}

float Terrain::Compute(float x, float z, float roadDistance, float level) const {
  const SceneryMix& mix = track_.scenery;
  std::uint32_t seed = static_cast<std::uint32_t>(track_.number) * 7919u + 17u;
  float hills = mix.hills * (0.5f + 0.5f * ValueNoise(x, z, 90.f, seed)) +
                mix.hills * 0.3f * ValueNoise(x, z, 31.f, seed + 1);
  float rim =
      mix.rim * SmoothStep(90.f, 300.f, roadDistance) * (0.7f + 0.3f * ValueNoise(x, z, 120.f, seed + 2));
  float natural = level + hills + rim;
  float near = level - kBelowRoad;
  // Level with the road for a grid cell's diagonal beyond the walls, so no ground triangle that
  // reaches the road rises above it.
  return near + (natural - near) * SmoothStep(kReach, kReach + kBlend, roadDistance);
}

float Terrain::HeightAt(float x, float z) const {
  float fx = engine::Clamp((x - x0_) / kCell, 0.f, nx_ - 1.001f),
        fz = engine::Clamp((z - z0_) / kCell, 0.f, nz_ - 1.001f);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = fx - ix, tz = fz - iz;
  float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix, iz + 1), d = At(ix + 1, iz + 1);
  return engine::Lerp(engine::Lerp(a, b, tx), engine::Lerp(c, d, tx), tz);
}

engine::Color Terrain::ColourAt(int ix, int iz) const {
  const TrackTheme& t = track_.theme;
  float x = x0_ + ix * kCell, z = z0_ + iz * kCell;
  float n = 0.5f + 0.5f * ValueNoise(x, z, 23.f, static_cast<std::uint32_t>(track_.number) + 99u);
  engine::Color c = engine::Color::Lerp(t.groundA, t.groundB, n);
  float road = roadDistance_[static_cast<std::size_t>(iz) * nx_ + ix];
  c = engine::Color::Lerp(t.verge, c, SmoothStep(0.f, 7.f, road));
  // Steep ground shows rock.
  float dx = At(std::min(ix + 1, nx_ - 1), iz) - At(std::max(ix - 1, 0), iz);
  float dz = At(ix, std::min(iz + 1, nz_ - 1)) - At(ix, std::max(iz - 1, 0));
  float slope = std::hypot(dx, dz) / (2 * kCell);
  return engine::Color::Lerp(c, t.rock, SmoothStep(0.45f, 0.9f, slope));
}

engine::Vertex Terrain::VertexAt(int ix, int iz) const {
  float hl = At(std::max(ix - 1, 0), iz), hr = At(std::min(ix + 1, nx_ - 1), iz);
  float hd = At(ix, std::max(iz - 1, 0)), hu = At(ix, std::min(iz + 1, nz_ - 1));
  Vector3 normal = Vector3(hl - hr, 2 * kCell, hd - hu).Normalized();
  float x = x0_ + ix * kCell, z = z0_ + iz * kCell;
  return {{x, At(ix, iz), z}, normal, {x / 16.f, z / 16.f}, ColourAt(ix, iz)};
}

engine::MeshData Terrain::BuildMesh() const {
  engine::MeshData mesh;
  mesh.vertices.reserve(heights_.size());
  for (int iz = 0; iz < nz_; ++iz)
    for (int ix = 0; ix < nx_; ++ix) mesh.vertices.push_back(VertexAt(ix, iz));
  MeshBuilder b(mesh);
  auto id = [&](int ix, int iz) { return static_cast<std::uint32_t>(iz * nx_ + ix); };
  for (int iz = 0; iz + 1 < nz_; ++iz)
    for (int ix = 0; ix + 1 < nx_; ++ix) {
      b.Triangle(id(ix, iz), id(ix + 1, iz), id(ix + 1, iz + 1), Vector3::Up());
      b.Triangle(id(ix, iz), id(ix + 1, iz + 1), id(ix, iz + 1), Vector3::Up());
    }
  return mesh;
}

// Whether the point `p` lies under a stretch of road that hides the ground (FindRoadThatHides),
// within its walls' faces by kHiddenInside and below its surface by kHiddenBelow.
bool Terrain::UnderRoad(Vector3 p) const {
  const float reach = std::sqrt(HalfCorridor(line_[0].halfWidth) * HalfCorridor(line_[0].halfWidth) +
                                line_.spacing() * line_.spacing());
  for (int i : line_.Near(p, reach + 1.f)) {
    if (!hides_[static_cast<std::size_t>(line_.Wrap(i))]) continue;
    const CentreSample& s = line_[i];
    Vector3 d = p - s.position;
    float along = d.x * s.flatForward.x + d.z * s.flatForward.z;
    if (std::fabs(along) > 0.5f * line_.spacing() + 0.01f) continue;
    if (std::fabs(line_.Lateral(i, p)) > HalfBetweenWalls(s.halfWidth) - kHiddenInside) continue;
    float flat = std::hypot(s.forward.x, s.forward.z);
    float road = s.position.y + along * (flat > 1e-4f ? s.forward.y / flat : 0.f);
    if (p.y <= road - kHiddenBelow) return true;
  }
  return false;
}

// Whether the ground triangle on grid points a, b, c lies wholly under the road: tested at its
// corners and a lattice of points across it (every quarter of its sides).
bool Terrain::Hidden(int ax, int az, int bx, int bz, int cx, int cz) const {
  const std::size_t ka = static_cast<std::size_t>(az) * nx_ + ax,
                    kb = static_cast<std::size_t>(bz) * nx_ + bx,
                    kc = static_cast<std::size_t>(cz) * nx_ + cx;
  if (roadDistance_[ka] > 0 || roadDistance_[kb] > 0 || roadDistance_[kc] > 0) return false;
  auto point = [&](int ix, int iz) { return Vector3(x0_ + ix * kCell, At(ix, iz), z0_ + iz * kCell); };
  const Vector3 a = point(ax, az), b = point(bx, bz), c = point(cx, cz);
  constexpr int kParts = 4;
  for (int i = 0; i <= kParts; ++i)
    for (int j = 0; i + j <= kParts; ++j) {
      float u = static_cast<float>(i) / kParts, v = static_cast<float>(j) / kParts;
      if (!UnderRoad(a + (b - a) * u + (c - a) * v)) return false;
    }
  return true;
}

namespace {
// The grid points of a chunk's side from `first` to `last`, every `step`-th and the last.
std::vector<int> Points(int first, int last, int step) {
  std::vector<int> points;
  for (int i = first; i < last; i += step) points.push_back(i);
  points.push_back(last);
  return points;
}
}  // namespace

// A coarse cell is a fan from its corner away from the square's edge, over every grid point of
// the sides that lie on the edge: the edge keeps the fine points, so squares of any two levels
// meet without a gap. At step 1 the cells are the whole mesh's own two triangles.
engine::MeshData Terrain::BuildChunk(int cx, int cz, int step) const {
  const int x0 = cx * kChunkCells, x1 = std::min(x0 + kChunkCells, nx_ - 1);
  const int z0 = cz * kChunkCells, z1 = std::min(z0 + kChunkCells, nz_ - 1);
  if (x1 - x0 < 2 * step || z1 - z0 < 2 * step) step = 1;  // too small for a coarse cell inside
  const std::vector<int> xs = Points(x0, x1, step), zs = Points(z0, z1, step);
  engine::MeshData mesh;
  MeshBuilder b(mesh);
  std::vector<std::int64_t> index(static_cast<std::size_t>((x1 - x0 + 1) * (z1 - z0 + 1)), -1);
  using Point = std::pair<int, int>;
  auto id = [&](Point p) {
    std::int64_t& k = index[static_cast<std::size_t>((p.second - z0) * (x1 - x0 + 1) + (p.first - x0))];
    if (k < 0)
      k = static_cast<std::int64_t>(mesh.vertices.size()),
      mesh.vertices.push_back(VertexAt(p.first, p.second));
    return static_cast<std::uint32_t>(k);
  };
  auto triangle = [&](Point p, Point q, Point r) {
    if (Hidden(p.first, p.second, q.first, q.second, r.first, r.second)) return;
    b.Triangle(id(p), id(q), id(r), Vector3::Up());
  };
  std::vector<Point> ring;
  for (std::size_t j = 0; j + 1 < zs.size(); ++j)
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      const int xa = xs[i], xb = xs[i + 1], za = zs[j], zb = zs[j + 1];
      const bool south = za == z0, east = xb == x1, north = zb == z1, west = xa == x0;
      if (step == 1 || !(south || east || north || west)) {
        triangle({xa, za}, {xb, za}, {xb, zb});
        triangle({xa, za}, {xb, zb}, {xa, zb});
        continue;
      }
      // The cell's edge anticlockwise from (xa, za), every grid point on the square's edge.
      ring.clear();
      for (int x = xa; x < xb; x += south ? 1 : xb - xa) ring.push_back({x, za});
      for (int z = za; z < zb; z += east ? 1 : zb - za) ring.push_back({xb, z});
      for (int x = xb; x > xa; x -= north ? 1 : xb - xa) ring.push_back({x, zb});
      for (int z = zb; z > za; z -= west ? 1 : zb - za) ring.push_back({xa, z});
      // Fan from the corner whose two sides are inside the square (at most two adjacent sides
      // lie on its edge, as a square has at least two coarse cells a side).
      const Point centre{east ? xa : xb, north ? za : zb};
      std::rotate(ring.begin(), std::find(ring.begin(), ring.end(), centre), ring.end());
      for (std::size_t k = 1; k + 1 < ring.size(); ++k) triangle(ring[0], ring[k], ring[k + 1]);
    }
  return mesh;
}

}  // namespace content
