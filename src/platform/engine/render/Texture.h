#pragma once
// A picture the renderer can draw: a material's texture or a UI sprite. It wraps an Image
// (core/Image.h: RGBA rows from the top) and is shared; the renderer uploads it once and again
// after SetImage. A texture may be deferred: its size known at once, its picture drawn the first
// time something asks for it (image()), so a run that draws nothing (headless) never draws it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/engine/core/Image.h"

namespace engine {

class Texture {
 public:
  explicit Texture(Image image = {});
  static std::shared_ptr<Texture> Create(Image image) { return std::make_shared<Texture>(std::move(image)); }
  // A texture of `width` x `height` whose picture `draw` makes on first need (from any thread).
  static std::shared_ptr<Texture> Deferred(int width, int height, std::function<Image()> draw);
  // The sprite at a resource path: a Texture asset, or an Image asset wrapped once and kept.
  // None when the path holds neither.
  static std::shared_ptr<Texture> Load(std::string_view path);

  // The picture, drawn now if it was deferred and not drawn yet.
  const Image& image() const;
  void SetImage(Image image);
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t revision() const { return revision_; }

  bool smooth = true;   // bilinear filtering; false for crisp pixel art
  bool repeat = false;  // wrap UVs outside 0..1 (ground and road textures)
  // Where drawn smaller than it is: blend the two nearest mip levels (trilinear), or take the
  // nearest level alone, bilinear within it (false: about 1.4x cheaper per pixel on a software
  // renderer, for textures without lines whose step from one level to the next would show).
  bool blendMipLevels = true;

 private:
  mutable Image image_;
  int width_ = 0, height_ = 0;
  std::function<Image()> draw_;  // a deferred texture's picture, until drawn
  mutable std::once_flag drawn_;
  std::uint64_t id_;
  std::uint64_t revision_ = 1;
};

// UI images draw sprites; a sprite is a texture.
using Sprite = Texture;

}  // namespace engine
