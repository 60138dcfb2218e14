#pragma once
// Static triangles, such as a track's road, kerbs and walls, in the object's frame. Only
// scenery: a mesh collider under a RigidBody is left out of the body's shape (an error in the
// log says so). The mesh may be the same data a renderer draws; it is read when the collider is
// enabled or given a new mesh, so later edits of the data are not seen.

#include <memory>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshData.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}
  MeshCollider(const MeshCollider&) = default;

  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const MeshData> mesh);

 private:
  std::shared_ptr<const MeshData> mesh_;
};

}  // namespace engine
