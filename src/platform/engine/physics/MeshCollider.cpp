/*
 * Swaps the shared mesh, then reports the change through NotifyChanged.
 */
#include "platform/engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
  mesh_ = std::move(mesh);
  NotifyChanged();
}

}  // namespace engine
