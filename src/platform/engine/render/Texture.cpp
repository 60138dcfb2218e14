#include "platform/engine/render/Texture.h"

#include <atomic>
#include <map>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Resources.h"

namespace engine {

namespace {
// One wrapper per image, so every user of the path shares one upload. The key keeps the image
// alive, so its address is never reused by another. Each run has its own, as it has its own
// resources.
struct WrappedImages {
  std::map<std::shared_ptr<Image>, std::weak_ptr<Texture>> wrappers;
};

std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
}  // namespace

Texture::Texture(Image image)
    : image_(std::move(image)), width_(image_.width), height_(image_.height), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<Image()> draw) {
  auto texture = std::make_shared<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->draw_ = std::move(draw);
  return texture;
}

const Image& Texture::image() const {
  if (draw_) std::call_once(drawn_, [this] { image_ = draw_(); });
  return image_;
}

void Texture::SetImage(Image image) {
  std::call_once(drawn_, [] {});  // a picture not drawn yet never will be now
  image_ = std::move(image);
  width_ = image_.width;
  height_ = image_.height;
  ++revision_;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  if (auto texture = Resources::LoadAsset<Texture>(path)) return texture;
  auto image = Resources::LoadAsset<Image>(path);
  if (!image) return nullptr;
  auto& slot = Engine::Current().RunState<WrappedImages>().wrappers[image];
  if (auto existing = slot.lock()) return existing;
  auto texture = Create(*image);
  slot = texture;
  return texture;
}

}  // namespace engine
