// The glyph atlas: any pixel size a window can ask for fits, however large.

#include <gtest/gtest.h>

#include "platform/backends/gl/FontAtlas.h"

namespace {

using engine::gl::FontAtlas;

TEST(FontAtlasTest, GlyphsLargerThanTheAtlasAreDrawnStretched) {
  FontAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error))
      << error;
  const float maxUv = static_cast<float>(FontAtlas::kMaxRasterPixels) / FontAtlas::kSize + 1e-6f;
  for (int px : {16, 200, 1500, 20000}) {
    for (bool bold : {false, true}) {
      // Every printable character, so a large size fills the atlas and it starts again.
      for (char32_t c = 33; c < 127; ++c) {
        const auto& g = atlas.GetGlyph(c, px, bold);
        ASSERT_GT(g.width, 0) << px << " " << static_cast<int>(c);
        EXPECT_GT(g.height, 0);
        EXPECT_LE(g.u1 - g.u0, maxUv);
        EXPECT_LE(g.v1 - g.v0, maxUv);
        EXPECT_GT(g.u1, g.u0);
        EXPECT_LE(g.u1, 1.f);
        EXPECT_LE(g.v1, 1.f);
      }
    }
  }
  const auto& w = atlas.GetGlyph(U'W', 20000, false);
  EXPECT_GT(w.width, 10000) << "the quad keeps the glyph's full size";
}

}  // namespace
