#pragma once
// Small moving meshes that look alike drawn with one call: their vertices are put in world space
// on the processor and streamed as one mesh. On a software renderer every draw call costs the
// calling thread its state checks and a pass through the vertex pipeline, more than a few
// hundred vertices moved on the processor; a race's cars and ground squares were half of its
// draws. A slot's mesh is built again only when its members or their places change.

#include "platform/backends/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backends/gl/GlResources.h"
#include "platform/engine/render/Mesh.h"

namespace engine::gl {

class MovingBatches {
 public:
  struct Member {
    const Mesh* mesh;
    const Matrix4* model;
  };
  // Meshes of at most this many vertices are worth moving on the processor every frame.
  static constexpr std::size_t kMaxVertices = 4096;

  MovingBatches() = default;
  ~MovingBatches();
  MovingBatches(const MovingBatches&) = delete;
  MovingBatches& operator=(const MovingBatches&) = delete;

  // The members, in their order, as one world-space mesh in slot `slot` (slots are reused from
  // frame to frame in the order they are asked for).
  const GpuMesh& Merge(std::size_t slot, const std::vector<Member>& members);

 private:
  struct Slot {
    GpuMesh gpu;
    std::vector<std::uint8_t> key;  // each member's mesh, revision and place, as last built
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  static void KeyOf(const std::vector<Member>& members, std::vector<std::uint8_t>& key);
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::uint8_t> scratchKey_;
};

}  // namespace engine::gl
