#include "platform/engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {

namespace {

using Key = std::tuple<Material*, long, long>;

// The batches of one material and cell as they fill; a full one is closed and the next begun.
struct Group {
  std::shared_ptr<Material> material;
  std::vector<MeshData> meshes{1};
  std::unordered_map<std::uint32_t, std::uint32_t> remap;  // the current renderer's vertices
};

}  // namespace

std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers,
                                            std::size_t maxVertices, float cellSize) {
  // A piece goes to the cell of its centre. A piece larger than a cell (a track's whole road or
  // ground is one) is cut along the cells, each triangle to the cell of its centre, so a camera
  // skips what of it lies behind. Groups keep the first-seen order, and pieces and triangles
  // theirs, so batches come out the same every run.
  auto cellOf = [cellSize](float v) { return cellSize > 0 ? std::lround(std::floor(v / cellSize)) : 0L; };
  std::vector<Key> order;
  std::map<Key, Group> groups;
  auto groupAt = [&](const std::shared_ptr<Material>& material, Vector3 c) -> Group& {
    Key key{material.get(), cellOf(c.x), cellOf(c.z)};
    auto [it, fresh] = groups.try_emplace(key);
    if (fresh) order.push_back(key), it->second.material = material;
    return it->second;
  };
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->material || r->mesh->data().indices.empty()) continue;
    const Matrix4& toWorld = r->transform().localToWorldMatrix();
    const Bounds bounds = r->mesh->bounds().Transformed(toWorld);
    r->batched = true;
    const Vector3 size = bounds.max - bounds.min;
    if (cellSize <= 0 || std::max(size.x, size.z) <= cellSize) {
      Group& g = groupAt(r->material, bounds.center());
      const MeshData& data = r->mesh->data();
      if (!g.meshes.back().vertices.empty() &&
          g.meshes.back().vertices.size() + data.vertices.size() > maxVertices)
        g.meshes.emplace_back();
      g.meshes.back().Append(data, toWorld);
      continue;
    }
    MeshData world;
    world.Append(r->mesh->data(), toWorld);
    for (auto& [key, g] : groups) g.remap.clear();
    for (std::size_t t = 0; t + 2 < world.indices.size(); t += 3) {
      const std::uint32_t* tri = &world.indices[t];
      Group& g = groupAt(r->material, (world.vertices[tri[0]].position + world.vertices[tri[1]].position +
                                       world.vertices[tri[2]].position) /
                                          3.f);
      if (g.meshes.back().vertices.size() + 3 > maxVertices) g.meshes.emplace_back(), g.remap.clear();
      MeshData& m = g.meshes.back();
      for (int k = 0; k < 3; ++k) {
        auto [slot, added] = g.remap.try_emplace(tri[k], static_cast<std::uint32_t>(m.vertices.size()));
        if (added) m.vertices.push_back(world.vertices[tri[k]]);
        m.indices.push_back(slot->second);
      }
    }
  }
  std::vector<StaticBatch> batches;
  for (const Key& key : order)
    for (MeshData& m : groups[key].meshes) {
      if (m.indices.empty()) continue;
      StaticBatch b;
      b.material = groups[key].material;
      b.mesh = Mesh::Create(std::move(m));
      b.bounds = b.mesh->bounds();
      batches.push_back(std::move(b));
    }
  return batches;
}

}  // namespace engine
