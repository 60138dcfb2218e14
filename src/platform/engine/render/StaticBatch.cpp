#include "platform/engine/render/StaticBatch.h"

#include <map>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {

std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers, std::size_t maxVertices) {
  // Group by material, keeping the first-seen order so batches come out the same every run.
  std::vector<Material*> order;
  std::map<Material*, std::vector<MeshRenderer*>> groups;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->material || r->mesh->data().indices.empty()) continue;
    auto [it, fresh] = groups.try_emplace(r->material.get());
    if (fresh) order.push_back(r->material.get());
    it->second.push_back(r);
  }
  std::vector<StaticBatch> batches;
  for (Material* key : order) {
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
