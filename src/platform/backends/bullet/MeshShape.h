#pragma once
// The Bullet shape of a MeshCollider's mesh: its vertices as Bullet reads them, the triangle
// tree and the ray grid. Shared by every collider of the same mesh at the same scale and kept as
// long as the mesh lives, so a scene that is loaded again (a track raced twice, a restart)
// reuses its colliders' trees instead of building them at every load.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "platform/backends/bullet/MeshRayGrid.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"

namespace engine::bullet {

struct MeshShape {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<MeshRayGrid> grid;
  // Which edges are inside the surface (two triangles meet flat or folded inwards), so a box
  // sliding over them is not caught by an edge's own normal; see AdjustMeshContact.
  std::unique_ptr<btTriangleInfoMap> edges;

  // The shape of `mesh` scaled by `scale`, built on first use; none for a mesh without triangles.
  static std::shared_ptr<MeshShape> For(const std::shared_ptr<const MeshData>& mesh, Vector3 scale);
};

}  // namespace engine::bullet
