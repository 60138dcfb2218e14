// Every picture and sound the game loads by path resolves once the content is registered.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/Assets.h"
#include "content/Content.h"
#include "content/art/Sprites.h"
#include "content/audio/EngineSounds.h"
#include "content/audio/RaceClips.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Image.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/render/Texture.h"
#include "support/HeadlessWorld.h"

namespace content {
namespace {

// Registers the content in a headless world, then loads assets by path through the engine's own
// lookup and compares them with what the content code declares or synthesises. Pictures and the
// sounds listed by SoundPaths are checked first, the race clips in a second test. RegisterAll has
// to run before the loads, since it is what makes the paths known.
TEST(Assets, EveryImageAndSoundPathResolves) {
  testing_support::HeadlessWorld w;
  RegisterAll(w.engine);
  std::vector<std::string> images = ImagePaths();
  EXPECT_EQ(images.size(), 8u + 20u + Sprites().size());
  for (const std::string& path : images) {
    auto texture = engine::Texture::Load(path);
    ASSERT_TRUE(texture) << path;
    EXPECT_GT(texture->width() * texture->height(), 0) << path;
    // Compares the two handles, not the pixels: a second load of a path must give back the same
    // texture object.
    EXPECT_EQ(texture, engine::Texture::Load(path)) << path << " is made once";
    EXPECT_EQ(texture->image().width, texture->width()) << path << " is drawn at the size it gave";
    EXPECT_EQ(texture->image().height, texture->height()) << path;
  }
  // A sprite is drawn only when its pixels are asked for, at the size it gave before.
  for (const SpriteDef& def : Sprites()) {
    auto sprite = engine::Texture::Load(def.path);
    ASSERT_TRUE(sprite) << def.path;
    EXPECT_EQ(sprite->width(), def.width) << def.path;
    EXPECT_EQ(sprite->height(), def.height) << def.path;
    const engine::Image& drawn = sprite->image();
    EXPECT_EQ(drawn.width, def.width) << def.path;
    EXPECT_EQ(drawn.height, def.height) << def.path;
    // Draws the sprite afresh from its definition and compares every byte, so the drawing must
    // give the same result each time.
    EXPECT_EQ(drawn.rgba, SpriteImage(def).rgba) << def.path;
  }
  for (const char* path : {"TrackThumbnails/7", "Avatars/19", "UI/Coin"})
    EXPECT_TRUE(std::find(images.begin(), images.end(), path) != images.end()) << path;
  std::set<std::string> names;
  for (const std::string& path : SoundPaths()) {
    auto clip = engine::Resources::LoadAsset<engine::SoundClip>(path);
    ASSERT_TRUE(clip) << path;
    // The clip's name is its path without the folder, so "Sounds/click" must load a clip named
    // "click".
    EXPECT_EQ("Sounds/" + clip->name, path);
    EXPECT_FALSE(clip->samples.empty());
    names.insert(clip->name);
    // The lookup goes by type as well as path: asking for a picture at a sound's path must come
    // back empty.
    EXPECT_FALSE(engine::Resources::LoadAsset<engine::Image>(path)) << "a sound is not a picture";
  }
  // Comparing whole sets catches a missing sound as well as an extra one, so a new entry in
  // SoundPaths needs its name here.
  EXPECT_EQ(names, (std::set<std::string>{"click", "nos", "refuse"}));
}

// The race's clips are deferred: each has its name and length before it is made, and once made
// the samples its own synthesis gives, the same clip for every engine of the process.
TEST(Assets, TheRaceClipsHaveTheirLengthBeforeTheyAreMadeAndTheirOwnSamplesAfter) {
  testing_support::HeadlessWorld w;
  RegisterAll(w.engine);
  const std::pair<const char*, engine::SoundClip (*)()> clips[] = {
      {"squeal", SquealSound}, {"scrape", ScrapeSound}, {"roar", RoarSound},       {"thump", ThumpSound},
      {"beep", BeepSound},     {"go", GoSound},         {"fanfare", FanfareSound}, {"sting", StingSound}};
  std::vector<std::pair<std::string, engine::SoundClip>> expected;
  // Calls each synthesis function directly, which gives reference clips that owe nothing to the
  // resource lookup.
  for (const auto& [name, make] : clips) expected.emplace_back(name, make());
  for (int id : {0, 4, 9}) expected.emplace_back("engine" + std::to_string(id), EngineSound(id));
  for (const auto& [name, made] : expected) {
    auto clip = engine::Resources::LoadAsset<engine::SoundClip>("Sounds/Race/" + name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, made.name);
    EXPECT_EQ(clip->sampleRate, made.sampleRate) << name;
    // Length is read before Samples() is called below; the other way round, this test would no
    // longer show that the length is known ahead of the synthesis.
    EXPECT_EQ(clip->frames(), made.samples.size()) << name;
    EXPECT_FLOAT_EQ(clip->seconds(), made.seconds()) << name;
    EXPECT_EQ(clip->Samples(), made.samples) << name;
    EXPECT_EQ(clip, engine::Resources::LoadAsset<engine::SoundClip>("Sounds/Race/" + name)) << name;
  }
}

}  // namespace
}  // namespace content
