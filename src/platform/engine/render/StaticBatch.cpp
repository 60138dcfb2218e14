#include "platform/engine/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {

std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers,
                                            std::size_t maxVertices, float cellSize) {
  // Group by material and cell, keeping the first-seen order so batches come out the same every
  // run.
  using Key = std::tuple<Material*, long, long>;
  std::vector<Key> order;
  std::map<Key, std::vector<MeshRenderer*>> groups;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->material || r->mesh->data().indices.empty()) continue;
    Vector3 c = r->mesh->bounds().Transformed(r->transform().localToWorldMatrix()).center();
    long cx = cellSize > 0 ? std::lround(std::floor(c.x / cellSize)) : 0;
    long cz = cellSize > 0 ? std::lround(std::floor(c.z / cellSize)) : 0;
    Key key{r->material.get(), cx, cz};
    auto [it, fresh] = groups.try_emplace(key);
    if (fresh) order.push_back(key);
    it->second.push_back(r);
  }
  std::vector<StaticBatch> batches;
  for (const Key& key : order) {
    auto& group = groups[key];
    MeshData merged;
    auto flush = [&] {
      if (merged.indices.empty()) return;
      StaticBatch b;
      b.material = group.front()->material;
      b.mesh = Mesh::Create(std::move(merged));
      b.bounds = b.mesh->bounds();
      batches.push_back(std::move(b));
      merged = {};
    };
    for (MeshRenderer* r : group) {
      const MeshData& data = r->mesh->data();
      if (!merged.vertices.empty() && merged.vertices.size() + data.vertices.size() > maxVertices) flush();
      merged.Append(data, r->transform().localToWorldMatrix());
      r->batched = true;
    }
    flush();
  }
  return batches;
}

}  // namespace engine
