#pragma once
// The ground around a track: level with the road along it (a little below, so the road shows),
// rolling away from it into the track's own hills, rising into a rim of hills that closes the
// horizon. Sampled once on a grid; heights between grid points are interpolated.

#include <vector>

#include "content/tracks/CentreLine.h"
#include "content/tracks/TrackDef.h"
#include "platform/engine/render/MeshData.h"

namespace content {

class Terrain {
 public:
  static constexpr float kCell = 8.f;      // metres between grid points
  static constexpr float kMargin = 340.f;  // ground beyond the track's outline

  Terrain(const TrackDef& track, const CentreLine& line);

  float HeightAt(float x, float z) const;
  // The ground as a vertex-coloured mesh.
  engine::MeshData BuildMesh() const;
  // For drawing: the ground cut into squares of `kChunkCells` grid cells, `chunksX()` by
  // `chunksZ()`, each at step 1 the same triangles as BuildMesh's, or coarser (cells of `step`
  // grid cells) inside while its edge keeps every grid point, so squares of any two steps meet
  // without a gap. A triangle wholly under the road on the ground (between its walls, a margin
  // inside them and below the road's surface) is left out: the road and its walls, which reach
  // below the ground beside it, hide it from every camera above the ground.
  static constexpr int kChunkCells = 16;
  int chunksX() const { return (nx_ - 2) / kChunkCells + 1; }
  int chunksZ() const { return (nz_ - 2) / kChunkCells + 1; }
  engine::MeshData BuildChunk(int cx, int cz, int step) const;

  float minX() const { return x0_; }
  float minZ() const { return z0_; }
  float maxX() const { return x0_ + (nx_ - 1) * kCell; }
  float maxZ() const { return z0_ + (nz_ - 1) * kCell; }

 private:
  void FindNearestRoad();
  void Offer(int ix, int iz, int sample);
  void Propagate(int ix, int iz, int nx, int nz);
  float Compute(float x, float z, float roadDistance, float level) const;
  engine::Color ColourAt(int ix, int iz) const;
  engine::Vertex VertexAt(int ix, int iz) const;
  void FindRoadThatHides();
  bool UnderRoad(Vector3 p) const;
  bool Hidden(int ax, int az, int bx, int bz, int cx, int cz) const;
  float& At(int ix, int iz) { return heights_[static_cast<std::size_t>(iz) * nx_ + ix]; }
  float At(int ix, int iz) const { return heights_[static_cast<std::size_t>(iz) * nx_ + ix]; }

  const TrackDef& track_;
  const CentreLine& line_;
  float x0_ = 0, z0_ = 0;
  int nx_ = 0, nz_ = 0;
  std::vector<float> heights_;
  std::vector<float> roadDistance_;  // from each grid point to the nearest road on the ground
  std::vector<int> nearest_;         // that road's centre-line sample
  std::vector<char> hides_;          // per centre-line sample: its road can hide the ground under it
};

}  // namespace content
