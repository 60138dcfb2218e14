#include "platform/backends/bullet/MeshShape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

namespace engine::bullet {
namespace {

struct Entry {
  std::weak_ptr<const MeshData> mesh;
  const MeshData* key;
  Vector3 scale;
  std::shared_ptr<MeshShape> shape;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// A triangle mesh whose contacts with bodies take their triangles from the ray grid: the same
// triangles (and a few more that are too far to touch), in the same order as its tree's walk.
class GridMeshShape final : public btBvhTriangleMeshShape {
 public:
  using btBvhTriangleMeshShape::btBvhTriangleMeshShape;
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override {
    if (grid)
      grid->ForBox(aabbMin, aabbMax, *callback);
    else
      btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
  }
  const MeshRayGrid* grid = nullptr;
};

std::shared_ptr<MeshShape> Build(const MeshData& mesh, Vector3 s) {
  auto m = std::make_shared<MeshShape>();
  m->vertices.reserve(mesh.vertices.size() * 3);
  for (const Vertex& v : mesh.vertices) {
    m->vertices.push_back(v.position.x * s.x);
    m->vertices.push_back(v.position.y * s.y);
    m->vertices.push_back(v.position.z * s.z);
  }
  std::size_t count = mesh.indices.size() / 3 * 3;
  m->indices.reserve(count);
  for (std::size_t i = 0; i < count; ++i) m->indices.push_back(static_cast<int>(mesh.indices[i]));
  m->arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(count / 3), m->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(mesh.vertices.size()), m->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  auto shape = std::make_unique<GridMeshShape>(m->arrays.get(), true);
  m->grid = std::make_unique<MeshRayGrid>(*shape);  // from the tree itself, before the grid takes over
  shape->grid = m->grid.get();
  m->edges = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(shape.get(), m->edges.get());
  m->shape = std::move(shape);
  return m;
}

}  // namespace

std::shared_ptr<MeshShape> MeshShape::For(const std::shared_ptr<const MeshData>& mesh, Vector3 scale) {
  if (!mesh || mesh->indices.size() < 3) return nullptr;
  auto& entries = Entries();
  // Shapes of meshes that are gone go too.
  std::erase_if(entries, [](const Entry& e) { return e.mesh.expired(); });
  for (const Entry& e : entries)
    if (e.key == mesh.get() && e.scale == scale) return e.shape;
  entries.push_back({mesh, mesh.get(), scale, Build(*mesh, scale)});
  return entries.back().shape;
}

}  // namespace engine::bullet
