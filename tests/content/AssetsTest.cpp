// Every picture and sound the game loads by path resolves once the content is registered.

#include <gtest/gtest.h>

#include <set>

#include "content/Assets.h"
#include "content/Content.h"
#include "content/art/Sprites.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Image.h"
#include "platform/engine/core/Resources.h"
#include "support/HeadlessWorld.h"

namespace content {
namespace {

// The paths come from the content's own lists, so a picture or sound added there is checked here
// too.
TEST(Assets, EveryImageAndSoundPathResolves) {
  testing_support::HeadlessWorld w;
  // Registration comes first: the loads below find only what it has made known.
  RegisterAll(w.engine);
  std::vector<std::string> images = ImagePaths();
  // Eight thumbnails, twenty avatars and one picture for each sprite definition.
  EXPECT_EQ(images.size(), 8u + 20u + Sprites().size());
  for (const std::string& path : images) {
    auto image = engine::Resources::LoadAsset<engine::Image>(path);
    ASSERT_TRUE(image) << path;
    EXPECT_GT(image->width * image->height, 0) << path;
    // Compares what the two loads return, not the pixels, so a second load must give the same
    // object.
    EXPECT_EQ(image, engine::Resources::LoadAsset<engine::Image>(path)) << path << " is made once";
  }
  // Numbering starts at 0, so 7 and 19 are the last of eight and of twenty.
  for (const char* path : {"TrackThumbnails/7", "Avatars/19", "UI/Coin"})
    EXPECT_TRUE(std::find(images.begin(), images.end(), path) != images.end()) << path;
  std::set<std::string> names;
  for (const std::string& path : SoundPaths()) {
    auto clip = engine::Resources::LoadAsset<engine::SoundClip>(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_EQ("Sounds/" + clip->name, path);
    EXPECT_FALSE(clip->samples.empty());
    names.insert(clip->name);
    EXPECT_FALSE(engine::Resources::LoadAsset<engine::Image>(path)) << "a sound is not a picture";
  }
  // A set ignores order, so only the three names matter.
  EXPECT_EQ(names, (std::set<std::string>{"click", "nos", "refuse"}));
}

}  // namespace
}  // namespace content
