#pragma once
// An RGBA picture in memory, 8 bits a channel, rows from the top. Sprites, avatars, thumbnails
// and screenshots are made of these.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Blends `c` over the pixel by its alpha.
  void BlendPixel(int x, int y, Color c);
};

}  // namespace engine
