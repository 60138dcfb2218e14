// Sprites resampled to the size they are drawn at: what shrinks is the average of what it covers,
// what keeps its size is untouched.

#include <gtest/gtest.h>

#include "platform/backends/gl/SpriteScaler.h"

namespace {

using engine::Color;
using engine::Image;
using engine::gl::ResampleImage;

// Black and white texels alternating, opaque.
Image Checker(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, (x + y) % 2 ? Color::White() : Color::Black());
  return image;
}

TEST(SpriteScaler, ShrinkingAveragesWhatEachTexelCovers) {
  struct Case {
    int w, h, toW, toH;
  } cases[] = {{4, 4, 2, 2}, {8, 6, 4, 3}, {128, 128, 88, 88}, {6, 4, 5, 3}};
  for (const Case& c : cases) {
    Image out = ResampleImage(Checker(c.w, c.h), c.toW, c.toH);
    ASSERT_EQ(out.width, c.toW);
    ASSERT_EQ(out.height, c.toH);
    for (int y = 0; y < c.toH; ++y)
      for (int x = 0; x < c.toW; ++x) {
        // A whole number of texels each way averages to grey exactly; a fraction of one, near it.
        const bool whole = c.w % c.toW == 0 && c.h % c.toH == 0;
        EXPECT_NEAR(out.GetPixel(x, y).r, 0.5f, whole ? 0.003f : 0.2f) << c.w << "x" << c.h << " at " << x;
        EXPECT_EQ(out.GetPixel(x, y).a, 1.f);
      }
  }
  // Alpha is averaged like colour: half of a clear sprite's edge is half as opaque.
  Image edge(4, 1);
  edge.SetPixel(0, 0, Color::White());
  edge.SetPixel(1, 0, Color::White());
  EXPECT_NEAR(ResampleImage(edge, 1, 1).GetPixel(0, 0).a, 0.5f, 0.003f);
}

TEST(SpriteScaler, TheSameSizeIsTheSamePictureAndGrowingInterpolates) {
  Image checker = Checker(5, 3);
  EXPECT_EQ(ResampleImage(checker, 5, 3).rgba, checker.rgba);
  Image ramp(2, 1);
  ramp.SetPixel(0, 0, Color::Black());
  ramp.SetPixel(1, 0, Color::White());
  Image grown = ResampleImage(ramp, 4, 1);
  const float expected[] = {0.f, 0.25f, 0.75f, 1.f};  // between texel centres, clamped at the ends
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(grown.GetPixel(x, 0).r, expected[x], 0.003f) << x;
}

}  // namespace
