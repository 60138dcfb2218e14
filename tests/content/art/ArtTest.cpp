// The pictures drawn in code: track thumbnails, avatars, UI sprites and road texture.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/art/Avatars.h"
#include "content/art/Sprites.h"
#include "content/art/Textures.h"
#include "content/art/Thumbnails.h"
#include "content/tracks/CentreLine.h"

namespace content {
namespace {

using engine::Image;

// Mean difference of two same-sized pictures, 0 to 1 per channel.
float Difference(const Image& a, const Image& b) {
  // Both pictures must have the same size, since b is read at a's indices. Alpha counts as a
  // channel: a full difference in one of the four channels alone gives 0.25.
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return static_cast<float>(sum / (255.0 * a.rgba.size()));
}
int OpaquePixels(const Image& img) {
  int n = 0;
  // Starts at 3 and steps by 4 to read only alpha bytes. Above 200 of 255 counts as opaque, so
  // faint edge pixels do not.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 200;
  return n;
}
// Compares each colour channel on its own and ignores alpha.
bool Near(engine::Color a, engine::Color b, float tolerance) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance;
}

// Builds the centre line from the same definition as the thumbnail, then counts pixels of the
// theme's road colour.
TEST(Art, ThumbnailsDrawEachTrackInItsColours) {
  std::vector<Image> thumbs;
  for (const TrackDef& t : Tracks()) {
    Image img = TrackThumbnail(t, CentreLine::Build(t));
    ASSERT_EQ(img.width, kThumbnailWidth);
    ASSERT_EQ(img.height, kThumbnailHeight);
    // A thumbnail fills its whole rectangle, unlike the avatars and sprites below.
    EXPECT_EQ(OpaquePixels(img), img.width * img.height);
    int road = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) road += Near(img.GetPixel(x, y), t.theme.road, 0.02f);
    EXPECT_GT(road, 1500) << "the circuit is drawn in track " << t.number << "'s road colour";
    // Compares with the thumbnails made so far, so each pair of tracks is compared once.
    for (const Image& other : thumbs) EXPECT_GT(Difference(img, other), 0.01f) << "track " << t.number;
    thumbs.push_back(img);
  }
}

// A corner pixel must be fully clear and the centre fully opaque, which is what a round badge in a
// square picture gives.
TEST(Art, AvatarsAreTwentyDistinctRoundBadges) {
  std::vector<Image> avatars;
  for (int id = 0; id < kAvatarCount; ++id) {
    Image img = AvatarImage(id);
    EXPECT_EQ(img.GetPixel(0, 0).a, 0.f) << "transparent outside the badge";
    EXPECT_EQ(img.GetPixel(kAvatarSize / 2, kAvatarSize / 2).a, 1.f);
    for (std::size_t k = 0; k < avatars.size(); ++k)
      EXPECT_GT(Difference(img, avatars[k]), 0.05f) << id << " and " << k;
    avatars.push_back(img);
  }
  // Ids run from 0, so the count itself is the first one out of range.
  EXPECT_THROW(AvatarImage(kAvatarCount), std::out_of_range);
}

TEST(Art, SpritesAreDrawnUnderTheirOwnPaths) {
  std::set<std::string> paths;
  for (const SpriteDef& def : Sprites()) {
    Image img = SpriteImage(def);
    EXPECT_EQ(img.width, def.width);
    // At least a twentieth must be drawn: a 64 by 64 sprite needs more than 204 opaque pixels. The
    // next check sets the upper limit, so a completely filled rectangle fails.
    EXPECT_GT(OpaquePixels(img), img.width * img.height / 20) << def.path;
    EXPECT_LT(OpaquePixels(img), img.width * img.height) << def.path << " has a transparent margin";
    // The insert reports false for a path already in the set, which catches two sprites sharing
    // one.
    EXPECT_TRUE(paths.insert(def.path).second) << def.path;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(std::string(def.path).rfind("UI/", 0), 0u);
  }
  for (const char* needed : {"UI/Lock", "UI/Coin", "UI/SoundOn", "UI/SoundOff", "UI/Nitro", "UI/ArrowLeft",
                             "UI/ArrowRight", "UI/Button"})
    EXPECT_TRUE(paths.count(needed)) << needed;
}

TEST(Art, RoadTextureHasPaintedEdgesWhereTheRoadMeshPutsThem) {
  TrackTheme theme;
  Image img = RoadTexture(theme);
  // Turns a fraction of the width into a pixel on the middle row, rounding down: 0.064 of 256 is
  // column 16. The fraction must stay below 1.
  auto at = [&](float u) { return img.GetPixel(static_cast<int>(u * img.width), img.height / 2); };
  // The two lines mirror each other, as 0.936 is 1 - 0.064.
  for (float u : {0.064f, 0.936f}) EXPECT_TRUE(Near(at(u), theme.roadLines, 0.12f)) << u;
  // Road colour is expected outside the lines too, at 0.02 and 0.98, so the paint is a stripe and
  // not the outer border.
  for (float u : {0.02f, 0.3f, 0.5f, 0.98f}) EXPECT_TRUE(Near(at(u), theme.road, 0.12f)) << u;
}

}  // namespace
}  // namespace content
