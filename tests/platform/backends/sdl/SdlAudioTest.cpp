// Sound through SDL_mixer on the dummy device the tests run with.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backends/sdl/SdlAudio.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

namespace {

// Checks the real mixer back end through SoundSource, with a device that consumes sound in real
// time on its own. The first test looks only at which sources count as playing after stops and
// pauses; the second waits for the device's callback to render and then reads its counters. Each
// test opens its own back end and hands it to the engine before creating sources.
TEST(SdlAudioTest, OneShotsOverlapAndThePauseHoldsNewOnes) {
  testing_support::HeadlessWorld world;
  auto audio = engine::sdl::SdlAudio::Open();
  ASSERT_TRUE(audio);
  world.engine.SetAudio(std::move(audio));
  // One second long, so a source that falls silent below was stopped and did not run out.
  auto clip =
      std::make_shared<engine::SoundClip>(engine::SoundClip{"click", 22050, std::vector<float>(22050, 0.3f)});
  auto* a = engine::SceneObject::Create("A")->AddComponent<engine::SoundSource>();
  // A second source with the same clip shows that Stop ends only its own source's voices.
  auto* b = engine::SceneObject::Create("B")->AddComponent<engine::SoundSource>();
  world.Frames(1);
  EXPECT_TRUE(a->PlayOneShot(clip));
  EXPECT_TRUE(a->PlayOneShot(clip));
  EXPECT_TRUE(b->PlayOneShot(clip));
  EXPECT_TRUE(a->isPlaying());
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());

  // A pause set before anything plays, and one-shots asked for during it, stay silent.
  engine::Audio::SetPaused(true);
  EXPECT_FALSE(a->PlayOneShot(clip));
  EXPECT_FALSE(a->isPlaying());
  engine::Audio::SetPaused(false);
  EXPECT_TRUE(a->PlayOneShot(clip));
}

TEST(SdlAudioTest, TheDevicesCallbackMixesTheVoicesAndCountsItsCost) {
  testing_support::HeadlessWorld world;
  auto opened = engine::sdl::SdlAudio::Open();
  ASSERT_TRUE(opened);
  // Kept for reading the counters; the engine owns the back end after the move.
  engine::sdl::SdlAudio* audio = opened.get();
  world.engine.SetAudio(std::move(opened));
  // Only 0.1 s of sound, so still playing after the wait means that it loops.
  auto tone =
      std::make_shared<engine::SoundClip>(engine::SoundClip{"tone", 22050, std::vector<float>(2205, 0.3f)});
  auto* source = engine::SceneObject::Create("A")->AddComponent<engine::SoundSource>();
  world.Frames(1);
  int loop = source->StartLoop(tone, {0.5f, 1.f, 0.f});
  ASSERT_GT(loop, 0);
  // The dummy device pulls frames at the pace of real time.
  for (int k = 0; k < 100 && audio->renderedSeconds() < 0.1; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait gives up after 100 rounds of 10 ms, so a device that pulls nothing fails here instead
  // of hanging.
  EXPECT_GE(audio->renderedSeconds(), 0.1);
  EXPECT_GT(audio->callbackSeconds(), 0.0);
  // Mixing has to take less time than the sound it yields, or the device would run dry.
  EXPECT_LT(audio->callbackSeconds(), audio->renderedSeconds());
  EXPECT_TRUE(source->isPlaying());
  source->StopLoop(loop);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
