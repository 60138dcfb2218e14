/*
 * Merge builds one world-space mesh per slot and returns its GL names. KeyOf first writes the
 * members down as bytes; when they equal the slot's stored key, the buffers are returned as they
 * are, otherwise the vertices and indices are rebuilt and uploaded. Slots are made on demand and
 * keep their GL objects until the destructor, which needs a current context.
 */
#include "platform/backends/gl/MovingBatches.h"

#include <cstring>

namespace engine::gl {

MovingBatches::~MovingBatches() {
  for (auto& s : slots_) {
    glDeleteVertexArrays(1, &s->gpu.vao);
    glDeleteBuffers(1, &s->gpu.vbo);
    glDeleteBuffers(1, &s->gpu.ibo);
  }
}

void MovingBatches::KeyOf(const std::vector<Member>& members, std::vector<std::uint8_t>& key) {
  key.clear();
  auto add = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    key.insert(key.end(), bytes, bytes + size);
  };
  for (const Member& m : members) {
    const std::uint64_t id = m.mesh->id(), revision = m.mesh->revision();
    add(&id, sizeof id);
    add(&revision, sizeof revision);
    add(m.model->m, sizeof m.model->m);
  }
}

const GpuMesh& MovingBatches::Merge(std::size_t slot, const std::vector<Member>& members) {
  while (slots_.size() <= slot) {
    auto s = std::make_unique<Slot>();
    glGenVertexArrays(1, &s->gpu.vao);
    glGenBuffers(1, &s->gpu.vbo);
    glGenBuffers(1, &s->gpu.ibo);
    // The vertex array remembers the attribute layout and the element buffer bound here, so both
    // are set up once per slot.
    glBindVertexArray(s->gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->gpu.ibo);
    SetVertexLayout();
    glBindVertexArray(0);
    slots_.push_back(std::move(s));
  }
  Slot& s = *slots_[slot];
  KeyOf(members, scratchKey_);
  // A new slot's key is empty, so an empty member list matches it and uploads nothing.
  if (scratchKey_ == s.key) return s.gpu;
  s.key.swap(scratchKey_);
  s.vertices.clear();
  s.indices.clear();
  static const Matrix4 identity;
  for (const Member& m : members) {
    const MeshData& d = m.mesh->data();
    // Indices are shifted past the vertices already merged: after a first mesh of 24 vertices, the
    // second's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(s.vertices.size());
    const bool moved = std::memcmp(m.model->m, identity.m, sizeof identity.m) != 0;
    for (Vertex v : d.vertices) {
      if (moved) {
        // As the vertex shader moves them: the normal by the upper 3x3, normalised there.
        v.position = m.model->MultiplyPoint(v.position);
        v.normal = m.model->MultiplyVector(v.normal);
      }
      s.vertices.push_back(v);
    }
    for (std::uint32_t i : d.indices) s.indices.push_back(base + i);
  }
  glBindVertexArray(s.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)),
               s.vertices.data(), GL_STREAM_DRAW);
  // Binding the vertex array above also brought back its element buffer.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(std::uint32_t)),
               s.indices.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
  s.gpu.indexCount = static_cast<GLsizei>(s.indices.size());
  return s.gpu;
}

}  // namespace engine::gl
