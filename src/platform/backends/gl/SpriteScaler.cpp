#include "platform/backends/gl/SpriteScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::gl {
namespace {

// The weights of the source texels for target texel i, along an axis of `from` texels into `to`.
void Weights(int from, int to, int i, std::vector<std::pair<int, float>>& out) {
  out.clear();
  const double scale = static_cast<double>(from) / to;
  if (scale >= 1.0) {  // shrinking: the texels under the target texel, by how much of each
    const double a = i * scale, b = (i + 1) * scale;
    for (int k = static_cast<int>(std::floor(a)); k < b && k < from; ++k) {
      const double w = std::min<double>(k + 1, b) - std::max<double>(k, a);
      if (w > 0) out.emplace_back(k, static_cast<float>(w / scale));
    }
    return;
  }
  // Growing: between the two nearest texel centres.
  const double at = (i + 0.5) * scale - 0.5;
  const int k = static_cast<int>(std::floor(at));
  const float t = static_cast<float>(at - k);
  out.emplace_back(std::clamp(k, 0, from - 1), 1.f - t);
  out.emplace_back(std::clamp(k + 1, 0, from - 1), t);
}

}  // namespace

Image ResampleImage(const Image& source, int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  const int sw = std::max(source.width, 1), sh = std::max(source.height, 1);
  if (source.rgba.size() < static_cast<std::size_t>(sw) * sh * 4) return Image(width, height);
  std::vector<float> rows(static_cast<std::size_t>(width) * sh * 4, 0.f);
  std::vector<std::pair<int, float>> w;
  for (int x = 0; x < width; ++x) {  // across: sw -> width, every source row
    Weights(sw, width, x, w);
    for (int y = 0; y < sh; ++y)
      for (const auto& [k, weight] : w)
        for (int c = 0; c < 4; ++c)
          rows[(static_cast<std::size_t>(y) * width + x) * 4 + c] +=
              weight * source.rgba[(static_cast<std::size_t>(y) * sw + k) * 4 + c];
  }
  Image out(width, height);
  for (int y = 0; y < height; ++y) {  // down: sh -> height
    Weights(sh, height, y, w);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) {
        float v = 0.f;
        for (const auto& [k, weight] : w)
          v += weight * rows[(static_cast<std::size_t>(k) * width + x) * 4 + c];
        out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
            static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
  }
  return out;
}

}  // namespace engine::gl
