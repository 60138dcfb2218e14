#include "platform/backends/bullet/MeshShape.h"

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
  m->shape = std::make_unique<btBvhTriangleMeshShape>(m->arrays.get(), true);
  m->grid = std::make_unique<MeshRayGrid>(*m->shape);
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
