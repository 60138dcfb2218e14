#pragma once
// Static batching: scenery of the same material merged into a few large world-space meshes.

#include <memory>
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

struct StaticBatch {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;  // in world space
  Bounds bounds;
};

// Groups `renderers` by material and by square cells of `cellSize` metres on the ground (so a
// camera's view can skip the batches behind it), and merges each group into meshes of at most
// `maxVertices`. Renderers without a mesh or material are skipped. Each merged renderer gets
// `batched` set.
std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers,
                                            std::size_t maxVertices = 262144, float cellSize = 250.f);

}  // namespace engine
