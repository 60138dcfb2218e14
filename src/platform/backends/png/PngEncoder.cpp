/*
 * Both entry points check or pass on a tightly packed picture and share EncodePixels, which
 * collects the encoder's output in a vector.
 */
#include "platform/backends/png/PngEncoder.h"

#include <stb_image_write.h>

namespace engine::png {

namespace {

std::vector<std::uint8_t> EncodePixels(int width, int height, int channels, const std::uint8_t* pixels) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || !pixels) return out;
  // Appends, so the output may arrive in several pieces; `context` is the vector `out`.
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, width, height, channels, pixels, width * channels)) out.clear();
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeRgb(int width, int height, const std::uint8_t* rgb) {
  return EncodePixels(width, height, 3, rgb);
}

std::vector<std::uint8_t> Encode(const Image& image) {
  // Widened before multiplying so large sizes do not overflow int; a 2 x 2 image needs 16 bytes.
  if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return {};
  return EncodePixels(image.width, image.height, 4, image.rgba.data());
}

}  // namespace engine::png
