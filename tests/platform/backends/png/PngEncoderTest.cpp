// PNG files for tools and screenshots: the signature and header a viewer reads, and flat
// pictures (charts, sprites) kept small.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backends/png/PngEncoder.h"

namespace engine {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

TEST(PngEncoder, AFlatPictureIsAValidSmallPng) {
  Image chart(820, 220, Color::Rgb(250, 250, 248));
  for (int y = 50; y < 210; ++y)
    for (int x = 10; x < 22; ++x) chart.SetPixel(x, y, Color::Rgb(60, 170, 90));
  std::vector<std::uint8_t> png = png::Encode(chart);
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8), signature);
  EXPECT_EQ(Read32(png, 8), 13u);  // the header chunk's length
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(Read32(png, 16), 820u);
  EXPECT_EQ(Read32(png, 20), 220u);
  EXPECT_LT(png.size(), 20'000u) << "721,600 bytes of pixels";
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

}  // namespace
}  // namespace engine
