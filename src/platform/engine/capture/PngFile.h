#pragma once
// PNG files written by our own small encoder, for tools that write pictures where no renderer,
// and so no PNG encoder of a back end, is installed: the content's sprites, the balance lab's
// charts. Each row is filtered against its left or upper neighbour and runs of equal bytes are
// deflated with the fixed codes, which makes flat pictures small; detailed ones stay large.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Image.h"

namespace engine {

class PngFile {
 public:
  // The PNG bytes of an RGBA image.
  static std::vector<std::uint8_t> Encode(const Image& image);
};

}  // namespace engine
