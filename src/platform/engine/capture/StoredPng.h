#pragma once
// PNG files without compression (stored deflate blocks), for tools that write pictures where no
// renderer, and so no PNG encoder of a back end, is installed: the content's sprites, the balance
// lab's charts. Larger than a compressed PNG, read by every viewer.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Image.h"

namespace engine {

class StoredPng {
 public:
  // The PNG bytes of an RGBA image.
  static std::vector<std::uint8_t> Encode(const Image& image);
};

}  // namespace engine
