#pragma once
// A picture the renderer can draw: a material's texture or a UI sprite. It wraps an Image
// (core/Image.h: RGBA rows from the top) and is shared; the renderer uploads it once and again
// after SetImage.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/engine/core/Image.h"

namespace engine {

class Texture {
 public:
  explicit Texture(Image image = {});
  static std::shared_ptr<Texture> Create(Image image) { return std::make_shared<Texture>(std::move(image)); }
  // The sprite at a resource path: a Texture asset, or an Image asset wrapped once and kept.
  // None when the path holds neither.
  static std::shared_ptr<Texture> Load(std::string_view path);

  const Image& image() const { return image_; }
  void SetImage(Image image);
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  std::uint64_t id() const { return id_; }
  std::uint64_t revision() const { return revision_; }

  bool smooth = true;   // bilinear filtering; false for crisp pixel art
  bool repeat = false;  // wrap UVs outside 0..1 (ground and road textures)
  // Where drawn smaller than it is: blend the two nearest mip levels (trilinear), or take the
  // nearest level alone, bilinear within it (false: about 1.4x cheaper per pixel on a software
  // renderer, for textures without lines whose step from one level to the next would show).
  bool blendMipLevels = true;

 private:
  Image image_;
  std::uint64_t id_;
  std::uint64_t revision_ = 1;
};

// UI images draw sprites; a sprite is a texture.
using Sprite = Texture;

}  // namespace engine
