// One-shots as the game hears them, on the headless audio that records what played.

#include <gtest/gtest.h>

#include "platform/backends/null/NullAudio.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

namespace {

// Exercises the engine's audio calls against a back end that logs instead of sounding, so results
// are read as data. Tests act through one SoundSource or the static Audio settings, advance the
// world's clock by whole frames, then read the log through the raw audio pointer. Time passes only
// in Frames, at a sixtieth of a second each, which is why overlaps and endings can be worked out
// exactly. Mixed samples exist only after StartRecording.
class NullAudioTest : public ::testing::Test {
 protected:
  NullAudioTest() {
    auto a = std::make_unique<engine::NullAudio>();
    // Taken before the move: the engine owns the back end afterwards, and this pointer only looks
    // into it.
    audio = a.get();
    world.engine.SetAudio(std::move(a));
    source = engine::SceneObject::Create("SFXManager")->AddComponent<engine::SoundSource>();
    world.Frames(1);
  }
  // Builds a clip of constant samples at 10000 a second, so 0.5 gives 5000 of them and 0 gives an
  // empty clip. The level is above zero throughout, so a recording that holds the clip shows it.
  std::shared_ptr<engine::SoundClip> Clip(const char* name, float seconds) {
    return std::make_shared<engine::SoundClip>(
        engine::SoundClip{name, 10000, std::vector<float>(static_cast<std::size_t>(seconds * 10000), 0.2f)});
  }
  testing_support::HeadlessWorld world;
  engine::NullAudio* audio;
  engine::SoundSource* source;
};

TEST_F(NullAudioTest, OneShotsOverlap) {
  auto click = Clip("click", 0.5f);
  source->volume = 0.5f;
  EXPECT_TRUE(source->PlayOneShot(click));
  world.Frames(6);  // 0.1 s later, a second click while the first still sounds
  // The call's volume multiplies the source's: 0.5 * 0.5 is logged as 0.25.
  EXPECT_TRUE(source->PlayOneShot(click, 0.5f));
  EXPECT_EQ(audio->playingCount(), 2);
  ASSERT_EQ(audio->played().size(), 2u);
  EXPECT_EQ(audio->played()[1].clip, "click");
  EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(audio->played()[1].volume, 0.25f);
  world.Frames(27);  // 0.45 s on: the first has ended, the second not yet
  // 33 frames make 0.55 s. The first click ran from 0 to 0.5 s, the second runs from 0.1 to 0.6 s.
  EXPECT_EQ(audio->playingCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, PauseRefusesNewOneShotsUntilResumed) {
  engine::Audio::SetPaused(true);
  EXPECT_FALSE(source->PlayOneShot(Clip("nos", 1)));
  EXPECT_TRUE(audio->played().empty());
  engine::Audio::SetPaused(false);
  EXPECT_TRUE(source->PlayOneShot(Clip("nos", 1)));
  // One entry, not two: the refused shot was dropped, not queued for the resume.
  EXPECT_EQ(audio->played().size(), 1u);
}

TEST_F(NullAudioTest, MutedSourcesEmptyClipsAndHiddenSourcesPlayNothing) {
  source->mute = true;
  EXPECT_FALSE(source->PlayOneShot(Clip("click", 1)));
  // Unmuted again, so that the next refusal can only come from the empty clip.
  source->mute = false;
  EXPECT_FALSE(source->PlayOneShot(Clip("empty", 0)));
  EXPECT_FALSE(source->Play());  // no clip set
  source->clip = Clip("engine", 2);
  // Must succeed first, or the count of zero below would prove nothing about deactivation.
  EXPECT_TRUE(source->Play());
  source->sceneObject().SetActive(false);  // deactivating a source stops it
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(NullAudioTest, ThePauseAndTheVolumesSurviveInstallingABackEnd) {
  engine::Audio::SetPaused(true);
  engine::Audio::SetEffectsVolume(0.3f);
  engine::Audio::SetMusicVolume(0.6f);
  // The fixture's audio pointer is not used from here on, since the engine now has another back
  // end.
  world.engine.SetAudio(std::make_unique<engine::NullAudio>());
  EXPECT_TRUE(engine::Audio::IsPaused());
  EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.3f);
  EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.6f);
}

TEST_F(NullAudioTest, LoopsAreLoggedWithTheirLatestSettingsAndRecordedOnlyOnRequest) {
  auto tone = Clip("engine0", 0.1f);
  // The second setting is the pitch: 1.5 here, replaced by 2 in SetLoop, and the log shows the
  // latest.
  int loop = source->StartLoop(tone, {0.5f, 1.5f, -0.5f});
  ASSERT_GT(loop, 0);
  source->SetLoop(loop, {0.8f, 2.f, 0.25f});
  const auto* logged = audio->FindLoop(loop);
  ASSERT_TRUE(logged);
  EXPECT_FLOAT_EQ(logged->params.pitch, 2.f);
  EXPECT_TRUE(source->isPlaying());
  world.Frames(6);
  EXPECT_TRUE(audio->recording().empty()) << "nothing is mixed outside a recording";
  audio->StartRecording();
  world.Frames(60);
  // Two samples per frame of sound: 60 frames of a sixtieth are one second, 44100 pairs. The
  // tolerance allows for rounding.
  EXPECT_NEAR(static_cast<double>(audio->recording().size()) / 2, 44100.0, 2.0) << "a second of frames";
  EXPECT_GT(audio->recording()[1000], 0.f);
  source->StopLoop(loop);
  // A stopped loop stays in the log and can still be found by its number.
  EXPECT_TRUE(audio->FindLoop(loop)->stopped);
  EXPECT_FALSE(source->isPlaying());
}

// A deferred clip (the race's clips are) is logged with its length as soon as it plays, but its
// samples are made only once a recording needs them: a loop started before the recording, and a
// one-shot played in it.
TEST_F(NullAudioTest, ADeferredClipIsMadeOnlyWhenARecordingMixesIt) {
  int made = 0;
  auto deferred = [&made](const char* name) {
    // Rate and sample count are given up front, so the length, 5000 / 10000 = 0.5 s, is known
    // without running the maker.
    return engine::SoundClip::Deferred(name, 10000, 5000, [&made] {
      ++made;
      return std::vector<float>(5000, 0.2f);
    });
  };
  auto hum = deferred("hum"), knock = deferred("knock"), late = deferred("late");
  int loop = source->StartLoop(hum, {0.5f, 1.f, 0.f});
  ASSERT_GT(loop, 0);
  EXPECT_TRUE(source->PlayOneShot(knock));
  world.Frames(12);
  ASSERT_EQ(audio->played().size(), 1u);
  EXPECT_DOUBLE_EQ(audio->played()[0].endsAt - audio->played()[0].startedAt, 0.5) << "its length, unmade";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(made, 0) << "nothing is made that nobody hears";
  audio->StartRecording();
  world.Frames(1);
  // Only hum is made. Knock began before the recording and is left out of it, although 0.3 s of it
  // remained.
  EXPECT_EQ(made, 1) << "the loop, mixed into the recording";
  EXPECT_TRUE(source->PlayOneShot(late));
  // Made inside the PlayOneShot call itself, as no frame has run since.
  EXPECT_EQ(made, 2);
  world.Frames(6);
  EXPECT_GT(audio->recording()[2000], 0.f);
  EXPECT_EQ(late->Samples().size(), 5000u);
  EXPECT_EQ(made, 2) << "made once";
}

}  // namespace
