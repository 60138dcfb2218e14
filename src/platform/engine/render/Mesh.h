#pragma once
// Geometry that scene objects draw. A Mesh is shared between renderers (every wheel of every
// car can use one); the renderer uploads it once and again only after SetData.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Math.h"
#include "platform/engine/render/MeshData.h"

namespace engine {

// An axis-aligned box; empty until a point is added.
struct Bounds {
  Vector3 min{1e30f, 1e30f, 1e30f};
  Vector3 max{-1e30f, -1e30f, -1e30f};

  bool empty() const { return min.x > max.x; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return empty() ? Vector3::Zero() : max - min; }
  void Add(Vector3 p);
  void Add(const Bounds& b);
  // The box around this one moved by `transform`.
  Bounds Transformed(const Matrix4& transform) const;
  static Bounds Of(const MeshData& data);
};

class Mesh {
 public:
  explicit Mesh(MeshData data = {});
  static std::shared_ptr<Mesh> Create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

  const MeshData& data() const { return data_; }
  // Replaces the geometry; the renderer uploads it again before the next draw.
  void SetData(MeshData data);
  const Bounds& bounds() const { return bounds_; }
  // Unique for the run (never reused) and bumped by SetData: what a back end keys its copy on.
  std::uint64_t id() const { return id_; }
  std::uint64_t revision() const { return revision_; }
  int triangleCount() const { return static_cast<int>(data_.indices.size() / 3); }

 private:
  MeshData data_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
