// The software mixer as a back end drives it: voices, loops that change while they play, the
// music's crossfade, the volumes and the pause.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/audio/Mixer.h"
#include "support/AudioAnalysis.h"

namespace engine {
namespace {

// Drives Mixer with no sound device: the tests start voices or music, pull interleaved stereo
// through Render and measure the samples. Time passes only as frames are rendered, so a change
// made between two renders is heard in the second. Voices play a sine of known period and level
// and music is a constant, which lets the expected pitch, loudness and mix be worked out by hand.
constexpr int kRate = 44100;

// A sine of exactly 100 samples a cycle (441 Hz), a whole number of cycles long.
std::shared_ptr<SoundClip> Sine(float seconds = 0.5f) {
  auto clip = std::make_shared<SoundClip>(SoundClip{"sine", kRate, {}});
  // The cast drops the part cycle: 0.1 s gives 44 cycles, 4400 samples, so a loop wraps without a
  // jump in the wave.
  auto n = static_cast<std::size_t>(seconds * 441) * 100;
  for (std::size_t i = 0; i < n; ++i)
    clip->samples.push_back(0.5f * std::sin(6.2831853f * static_cast<float>(i) / 100.f));
  return clip;
}

// Music that holds one level on both sides.
struct Level : MusicStream {
  explicit Level(float v) : value(v) {}
  void Render(float* out, int frames, int) override {
    // Adds to the buffer instead of overwriting it, so two streams can sound together in a
    // crossfade.
    for (int i = 0; i < frames * 2; ++i) out[i] += value;
  }
  float value;
};

std::vector<float> Render(Mixer& m, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
  m.Render(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

float Side(const std::vector<float>& stereo, int channel) {
  std::vector<float> s;
  // Left samples sit at even indices and right ones at odd, so the channel number is also the
  // first index.
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) s.push_back(stereo[i]);
  return testing_support::Rms(s);
}

TEST(Mixer, PanPlacesAVoiceBetweenTheSpeakersKeepingTheCentreAtFullVolume) {
  struct Case {
    float pan, left, right;
  } cases[] = {{-1.f, 1.f, 0.f},
               {0.f, 1.f, 1.f},
               {1.f, 0.f, 1.f},
               {0.5f, 0.541f, 1.f},
               {std::numeric_limits<float>::quiet_NaN(), 1.f, 1.f},
               {9.f, 0.f, 1.f}};
  // A pan that is not a number must sound like the centre, and 9 like 1. At 0.5 the left side is
  // expected at 0.354 * 0.541, about 0.191.
  for (const Case& c : cases) {
    Mixer m(kRate);
    ASSERT_TRUE(m.Play(Sine(), {1.f, 1.f, c.pan}, 1));
    auto out = Render(m, 0.2f);
    const float full = 0.5f / std::sqrt(2.f);
    EXPECT_NEAR(Side(out, 0), full * c.left, 0.01f) << c.pan;
    EXPECT_NEAR(Side(out, 1), full * c.right, 0.01f) << c.pan;
  }
}

TEST(Mixer, ALoopsPitchFollowsItsChangesAndItLoopsUntilStopped) {
  Mixer m(kRate);
  int loop = m.StartLoop(Sine(0.1f), {1.f, 1.f, 0.f}, 7);
  ASSERT_GT(loop, 0);
  auto first = Render(m, 0.5f);  // five times the clip's length: still playing
  EXPECT_NEAR(testing_support::PeriodOf(testing_support::MonoWindow(first, 4410, 8192), 20, 400), 100.f,
              0.5f);
  ASSERT_TRUE(m.SetLoop(loop, {1.f, 2.f, 0.f}));
  auto octave = Render(m, 0.5f);
  EXPECT_NEAR(testing_support::PeriodOf(testing_support::MonoWindow(octave, 4410, 8192), 20, 400), 50.f,
              0.5f);
  EXPECT_TRUE(m.IsSourcePlaying(7));
  m.StopLoop(loop);
  // The source counts as stopped at once, although its voice still sounds through the fade.
  EXPECT_FALSE(m.IsSourcePlaying(7));
  // At double pitch a cycle is 50 samples, so the sine moves at most 0.5 * 2π / 50, about 0.063,
  // between samples. The 0.07 allowed below just fits an unbroken wave.
  auto after = Render(m, 0.1f);
  // It goes on from where it was and fades out over the first block, then is silent.
  EXPECT_LT(std::fabs(after[0] - octave[octave.size() - 2]), 0.07f);
  for (std::size_t f = 0; f < 256; ++f)
    EXPECT_LE(std::fabs(after[2 * f]), 0.5f * (1.f - f / 256.f) + 0.01f) << f;
  EXPECT_EQ(testing_support::Rms(testing_support::MonoWindow(after, 256, 4000)), 0.f);
  EXPECT_EQ(m.voicesPlaying(), 0);
  EXPECT_FALSE(m.SetLoop(loop, {}));
}

TEST(Mixer, OneShotsEndWithTheirClipAndFreeTheirVoice) {
  Mixer m(kRate);
  for (int k = 0; k < Mixer::kVoices; ++k) ASSERT_TRUE(m.Play(Sine(0.1f), {}, 1));
  EXPECT_FALSE(m.Play(Sine(0.1f), {}, 1)) << "every voice is taken";
  EXPECT_EQ(m.StartLoop(Sine(0.1f), {}, 1), 0);
  Render(m, 0.11f);
  EXPECT_EQ(m.voicesPlaying(), 0);
  EXPECT_TRUE(m.Play(Sine(0.1f), {}, 1));
  // A voice is free again by now, so these two refusals are due to the clip itself, null or
  // without samples.
  EXPECT_FALSE(m.Play(nullptr, {}, 1));
  EXPECT_FALSE(m.Play(std::make_shared<SoundClip>(), {}, 1));
}

TEST(Mixer, ThePauseIsSilenceAndHoldsEveryVoiceWhereItWas) {
  Mixer m(kRate);
  m.Play(Sine(0.1f), {}, 1);
  m.SetMusic(std::make_shared<Level>(0.2f), 0.f);
  m.SetPaused(true);
  // One second is ten times the clip's length: a voice that kept advancing in silence would have
  // ended by now.
  EXPECT_EQ(testing_support::Rms(Render(m, 1.f)), 0.f);
  EXPECT_TRUE(m.IsSourcePlaying(1)) << "a one-shot waits out the pause";
  m.SetPaused(false);
  EXPECT_GT(testing_support::Rms(Render(m, 0.05f)), 0.1f);
}

TEST(Mixer, EffectsAndMusicVolumesAreApartAndTheDuckOnlyLowersTheMusic) {
  Mixer m(kRate);
  m.SetMusic(std::make_shared<Level>(0.2f), 0.f);
  m.StartLoop(Sine(), {1.f, 1.f, 0.f}, 1);
  m.SetEffectsVolume(0.f);
  auto music = Render(m, 0.5f);
  EXPECT_NEAR(music.back(), 0.2f, 1e-4f);
  m.SetMusicVolume(0.5f);
  m.SetMusicDuck(0.5f);
  auto ducked = Render(m, 0.5f);
  // 0.2 * 0.5 * 0.5 = 0.05, read from the last sample so that any ramp has had time to finish.
  EXPECT_NEAR(ducked.back(), 0.05f, 1e-4f) << "music volume times the duck";
  // The duck stays at 0.5 here. If it touched the effects too, the loop would measure about 0.177
  // and not 0.354.
  m.SetMusicVolume(0.f);
  m.SetEffectsVolume(1.f);
  EXPECT_NEAR(testing_support::Rms(testing_support::MonoWindow(Render(m, 0.5f), 4410, 8000)),
              0.5f / std::sqrt(2.f), 0.01f);
}

TEST(Mixer, NewMusicCrossfadesFromTheOldAndNoneFadesOut) {
  Mixer m(kRate);
  m.SetMusic(std::make_shared<Level>(0.2f), 0.f);
  Render(m, 0.01f);
  m.SetMusic(std::make_shared<Level>(0.4f), 1.f);
  auto fade = Render(m, 1.f);
  // Two samples make a frame, so index kRate is frame 22050, half a second in: 0.5 * 0.2 + 0.5 *
  // 0.4 = 0.3.
  EXPECT_NEAR(fade[kRate], 0.3f, 0.01f) << "halfway: half of each";
  EXPECT_NEAR(fade.back(), 0.4f, 0.001f);
  m.SetMusic(nullptr, 0.5f);
  auto out = Render(m, 0.6f);
  EXPECT_EQ(out.back(), 0.f);
  EXPECT_FALSE(m.hasMusic());
}

TEST(Mixer, ALoudSumIsLimitedBelowFullScale) {
  Mixer m(kRate);
  // Ten equal sines in phase add up to a peak of 5, five times full scale.
  for (int k = 0; k < 10; ++k) m.StartLoop(Sine(), {1.f, 1.f, 0.f}, k + 1);
  float peak = 0.f;
  for (float v : Render(m, 0.2f)) peak = std::max(peak, std::fabs(v));
  // The lower bound rules out a limiter that merely turns everything far down.
  EXPECT_GT(peak, 0.9f);
  EXPECT_LE(peak, 1.f);
}

}  // namespace
}  // namespace engine
