// Leaving the game silences it: the engine hands the input's focus to the audio in every frame's
// input phase, so nothing is heard and no one-shot starts while the game is not in front of the
// player, menu and race alike, and everything is heard again on the return. The sound switch's
// pause is kept apart and stays as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/audio/MixedAudio.h"
#include "platform/engine/audio/SoundClip.h"
#include "support/AudioAnalysis.h"
#include "support/HeadlessWorld.h"

namespace {

std::shared_ptr<engine::SoundClip> Tone() {
  auto clip = std::make_shared<engine::SoundClip>();
  for (int i = 0; i < 4410; ++i) clip->samples.push_back(0.5f * std::sin(i * 0.0627f));
  return clip;
}

float Heard(engine::MixedAudio& audio) {
  std::vector<float> out(2 * 1024);
  audio.mixer().Render(out.data(), 1024);
  return testing_support::Rms(out);
}

TEST(Background, LeavingTheGameSilencesItInTheSameFrameAndTheReturnBringsItBack) {
  testing_support::HeadlessWorld w;
  auto owned = std::make_unique<engine::MixedAudio>();
  engine::MixedAudio& audio = *owned;
  w.engine.SetAudio(std::move(owned));
  auto clip = Tone();
  ASSERT_NE(audio.StartLoop(clip, {0.8f, 1.f, 0.f}, audio.NewSourceId()), 0);
  w.Frames(1);
  EXPECT_GT(Heard(audio), 0.05f);

  w.engine.input().focused = false;
  w.Frames(1);
  EXPECT_TRUE(audio.inBackground());
  EXPECT_FALSE(audio.paused()) << "the sound switch's pause is not touched";
  EXPECT_EQ(Heard(audio), 0.f);
  EXPECT_FALSE(audio.PlayOneShot(clip, 1.f, audio.NewSourceId())) << "no one-shot while away";

  w.engine.input().focused = true;
  w.Frames(1);
  EXPECT_FALSE(audio.inBackground());
  EXPECT_GT(Heard(audio), 0.05f) << "the loop is heard again";

  // Switched off by the player, left and back: still off.
  audio.SetPaused(true);
  w.engine.input().focused = false;
  w.Frames(1);
  w.engine.input().focused = true;
  w.Frames(1);
  EXPECT_TRUE(audio.paused());
  EXPECT_EQ(Heard(audio), 0.f);
}

}  // namespace
