/*
 * Keeps a mesh's bounds and revision in step with its geometry, which is replaced only as a whole
 * through SetData.
 */
#include "platform/engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{0};
  // Ids start at 1, and the atomic keeps them distinct across threads.
  return ++next;
}
}  // namespace

void Bounds::Add(Vector3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Add(const Bounds& b) {
  // An empty box's 1e30 corners would otherwise blow up this one.
  if (b.empty()) return;
  Add(b.min);
  Add(b.max);
}

Bounds Bounds::Transformed(const Matrix4& t) const {
  Bounds out;
  if (empty()) return out;
  // The bits of i pick the corner: 5 takes max.x, min.y, max.z.
  for (int i = 0; i < 8; ++i)
    out.Add(t.MultiplyPoint({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
  return out;
}

Bounds Bounds::Of(const MeshData& data) {
  Bounds b;
  for (const Vertex& v : data.vertices) b.Add(v.position);
  return b;
}

Mesh::Mesh(MeshData data) : data_(std::move(data)), bounds_(Bounds::Of(data_)), id_(NextMeshId()) {}

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  bounds_ = Bounds::Of(data_);
  ++revision_;
}

}  // namespace engine
