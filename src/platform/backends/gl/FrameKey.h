#pragma once
// Everything a frame's picture depends on, written down as plain bytes while the frame is
// prepared: cameras, the light, each draw's mesh, material and place, the UI's vertices. Two
// frames with equal keys draw the same pixels, so the second need not be drawn.

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"

namespace engine::gl {

class FrameKey {
 public:
  void Clear() { bytes_.clear(); }
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof value);
  }
  void AddBytes(const void* data, std::size_t size) {
    if (size == 0) return;
    std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
  }
  // A texture by identity and content: a new revision of the same image draws differently.
  void AddTexture(const Texture* texture) {
    if (!texture) return Add(std::uint64_t{0});
    Add(texture->id());
    Add(texture->revision());
    Add(static_cast<std::uint8_t>(texture->blendMipLevels * 4 + texture->smooth * 2 + texture->repeat));
  }
  void AddMaterial(const Material& m) {
    Add(&m);
    Add(m.color);
    Add(m.emissive);
    Add(m.textureScale);
    Add(static_cast<std::uint8_t>(m.unlit * 4 + m.transparent * 2 + m.doubleSided));
    AddTexture(m.texture.get());
  }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  bool operator==(const FrameKey& other) const { return bytes_ == other.bytes_; }
  void Swap(FrameKey& other) { bytes_.swap(other.bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::gl
