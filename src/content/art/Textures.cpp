/*
 * Paints the asphalt and ground pictures pixel by pixel: a base brightness varied by smooth noise
 * that wraps and by fine random speckle. The speckle takes one draw a pixel, in row order from a
 * constant seed, so reordering the loops changes the picture.
 */
#include "content/art/Textures.h"

#include <cmath>

#include "content/geometry/ContentRandom.h"

namespace content {

namespace {

using engine::Color;

Color Scale(Color c, float k) {
  return {engine::Clamp01(c.r * k), engine::Clamp01(c.g * k), engine::Clamp01(c.b * k), 1.f};
}

// Value noise that wraps at `period` cells, so the picture tiles.
float TiledNoise(int x, int y, int cell, int period, std::uint32_t seed) {
  auto lattice = [&](int i, int j) {
    // The double modulo keeps negative cells in range: with period 8, cell -1 becomes 7. The
    // arithmetic is unsigned so that overflow wraps by definition.
    std::uint32_t h = static_cast<std::uint32_t>((i % period + period) % period) * 374761393u +
                      static_cast<std::uint32_t>((j % period + period) % period) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
  };
  float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = fx - ix, ty = fy - iy;
  // Flattens the slope at cell borders, so no creases show along the lattice.
  tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
  float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
  return engine::Lerp(engine::Lerp(a, b, tx), engine::Lerp(c, d, tx), ty);
}

}  // namespace

engine::Image RoadTexture(const TrackTheme& theme) {
  const int w = 128, h = 256;
  engine::Image img(w, h);
  ContentRandom rng(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w;
      // The period is 128 / 16 = 8 cells; the height has 16, two whole periods, so the noise also
      // meets along v.
      float grain = 0.9f + 0.12f * TiledNoise(x, y, 16, w / 16, 3) + rng.Range(-0.06f, 0.06f);
      // Darker where the wheels run, lighter bands between.
      float wear = 1.f - 0.05f * std::cos(u * 4 * engine::kPi * 2);
      Color c = Scale(theme.road, grain * wear);
      if (u < 0.045f || u > 0.955f) c = Scale(theme.road, 0.8f * grain);
      bool line = (u > 0.05f && u < 0.078f) || (u > 0.922f && u < 0.95f);
      // Grain spans 0.84 to 1.08, so the paint varies by barely two percent.
      if (line) c = Scale(theme.roadLines, 0.92f + 0.08f * grain);
      img.SetPixel(x, y, c);
    }
  return img;
}

engine::Image GroundTexture() {
  const int n = 128;
  engine::Image img(n, n);
  ContentRandom rng(11);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float v = 0.78f + 0.14f * TiledNoise(x, y, 32, n / 32, 5) + 0.08f * TiledNoise(x, y, 8, n / 8, 6) +
                rng.Range(-0.05f, 0.05f);
      img.SetPixel(x, y, Color(v, v, v));
    }
  return img;
}

}  // namespace content
