/*
 * Reads, writes and blends pixels of an 8-bit RGBA buffer through float colours. Blending mixes in
 * float and stores through the same bounds-checked write, so coordinates off the picture read as
 * clear and are never written.
 */
#include "platform/engine/core/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
  // Clamping first makes out-of-range channels saturate instead of wrapping; 0.5 scales to 127.5
  // and is stored as 128.
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f));
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::BlendPixel(int x, int y, Color c) {
  Color d = GetPixel(x, y);
  float a = Clamp01(c.a);
  // Colours are not premultiplied, so mix divides by this alpha. Half-opaque over half-opaque
  // gives 0.5 + 0.5 * 0.5 = 0.75.
  float outA = a + d.a * (1.f - a);
  if (outA <= 0.f) return;
  auto mix = [&](float s, float t) { return (s * a + t * d.a * (1.f - a)) / outA; };
  SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

}  // namespace engine
