// Sound sources on the engine's silent audio: nothing to hear and nothing breaks.

#include <gtest/gtest.h>

#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

namespace {

// Plays a clip of 0.1 s (2205 samples at 22050 a second) through a SoundSource in a headless
// world, where PlayOneShot answers false. Stopping a source that plays nothing and pausing all
// audio must then leave the error log empty.
TEST(SoundSourceTest, WithoutADeviceOneShotsAreSilentlyDropped) {
  testing_support::HeadlessWorld world;
  auto clip =
      std::make_shared<engine::SoundClip>(engine::SoundClip{"click", 22050, std::vector<float>(2205, 0.1f)});
  auto* source = engine::SceneObject::Create("SFX")->AddComponent<engine::SoundSource>();
  world.Frames(1);
  EXPECT_FALSE(source->PlayOneShot(clip));
  EXPECT_FALSE(source->isPlaying());
  source->Stop();
  engine::Audio::SetPaused(true);
  EXPECT_TRUE(engine::Audio::IsPaused());
  EXPECT_TRUE(world.log.errors.empty());
}

}  // namespace
