#pragma once
// PNG bytes of a picture, encoded by stb_image_write (filtered rows, zlib deflate).

#include <cstdint>
#include <vector>

#include "platform/engine/core/Image.h"

namespace engine::png {

// `rgb` holds width * height * 3 bytes, rows from the top. Empty when the picture is empty or
// the encoder fails.
std::vector<std::uint8_t> EncodeRgb(int width, int height, const std::uint8_t* rgb);
// The same for an RGBA image, alpha kept.
std::vector<std::uint8_t> Encode(const Image& image);

}  // namespace engine::png
