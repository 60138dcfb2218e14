/*
 * Draws win rates as a bar chart in memory, encodes it as PNG and writes it to disk. The grid
 * lines go down first and the bars are blended over them, both through one rectangle helper that
 * clips to the image. Rows count downwards, so heights are subtracted from a common base line.
 */
#include "balance/CareerChart.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/backends/png/PngEncoder.h"
#include "platform/engine/core/Image.h"

namespace lab {

namespace {

using engine::Color;

constexpr int kBar = 12, kGap = 4, kHeight = 200, kPad = 10;

// The ranges are half-open: x1 and y1 are not painted, so y to y + 1 gives a line one pixel thick.
void Fill(engine::Image& img, int x0, int y0, int x1, int y1, Color c) {
  for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) img.BlendPixel(x, y, c);
}

// The 1e-4 tolerance keeps a rate that sits on a band end green despite float rounding.
Color BarColour(float rate, int level, float low, float high) {
  if (rate < low - 1e-4f) return Color::Rgb(215, 60, 50);
  if (rate > high + 1e-4f && level > 0) return Color::Rgb(235, 170, 40);
  return Color::Rgb(60, 170, 90);
}

}  // namespace

std::string WriteWinRateChart(const std::vector<float>& rates, int firstLevel,
                              const std::filesystem::path& file, float low, float high) {
  const int n = static_cast<int>(rates.size());
  engine::Image img(2 * kPad + n * (kBar + kGap), kHeight + 2 * kPad, Color::Rgb(250, 250, 248));
  const int base = kPad + kHeight;
  for (int p = 0; p <= 10; ++p) {
    int y = base - p * kHeight / 10;
    bool strong =
        p == static_cast<int>(std::lround(low * 10.f)) || p == static_cast<int>(std::lround(high * 10.f));
    Color line = strong ? Color::Rgb(90, 90, 100, 200) : Color::Rgb(200, 200, 205, 160);
    Fill(img, kPad / 2, y, img.width - kPad / 2, y + 1, line);
  }
  for (int i = 0; i < n; ++i) {
    float rate = std::clamp(rates[static_cast<std::size_t>(i)], 0.f, 1.f);
    int x = kPad + i * (kBar + kGap) + kGap / 2;
    int top = base - static_cast<int>(rate * kHeight + 0.5f);
    // The min keeps a bar one pixel high at rate 0, where top equals base; a rate of 0.7 fills 140
    // of the 200 rows.
    Fill(img, x, std::min(top, base - 1), x + kBar, base, BarColour(rate, firstLevel + i, low, high));
    // A tick under every tenth level, counting from LEVEL 1.
    if ((firstLevel + i + 1) % 10 == 0) Fill(img, x, base + 2, x + kBar, base + 6, Color::Rgb(60, 60, 70));
  }
  std::vector<std::uint8_t> png = engine::png::Encode(img);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers both opening
  // and writing.
  if (!out) return "cannot write " + file.string();
  return {};
}

}  // namespace lab
