// The music across the game's scenes: the menu's piece in the menu, the race's in a race,
// crossfaded at each change, under the music volume and off with the sound switch.

#include <gtest/gtest.h>

#include "data/GAME.h"
#include "platform/backends/null/NullAudio.h"
#include "services/MusicPlayer.h"
#include "support/AudioAnalysis.h"
#include "support/RaceWorld.h"

namespace game {
namespace {

class Music : public ::testing::Test {
 protected:
  Music() {
    auto a = std::make_unique<engine::NullAudio>();
    audio = a.get();
    w.engine.SetAudio(std::move(a));
    audio->SetEffectsVolume(0.f);  // the music alone
    audio->StartRecording();
  }
  float RecentRms(float seconds) {
    auto frames = static_cast<std::size_t>(seconds * audio->sampleRate());
    std::size_t end = audio->recording().size() / 2;
    return testing_support::Rms(testing_support::MonoWindow(audio->recording(), end - frames, frames));
  }
  testing_support::RaceWorld w;
  engine::NullAudio* audio = nullptr;
};

TEST_F(Music, EachSceneHasItsPieceAndAChangeCrossfades) {
  w.engine.LoadScene(0);
  w.RunFor(2.f);
  ASSERT_TRUE(MusicPlayer::instance);
  EXPECT_EQ(MusicPlayer::instance->playing(), MusicPlayer::instance->menuSong.get());
  EXPECT_GT(RecentRms(1.f), 0.01f);
  w.StartRace();
  w.RunFor(0.5f);
  EXPECT_EQ(MusicPlayer::instance->playing(), MusicPlayer::instance->raceSong.get());
  EXPECT_GT(RecentRms(0.4f), 0.005f) << "no gap while the pieces cross";
  const engine::Song* race = MusicPlayer::instance->playing();
  w.StartRace();  // a restarted race keeps its piece
  EXPECT_EQ(MusicPlayer::instance->playing(), race);
  w.engine.LoadScene(0);
  w.RunFor(0.1f);
  EXPECT_EQ(MusicPlayer::instance->playing(), MusicPlayer::instance->menuSong.get());
}

TEST_F(Music, TheMusicVolumeAndTheSoundSwitchApply) {
  w.engine.LoadScene(0);
  w.RunFor(3.f);
  float full = RecentRms(1.f);
  audio->SetMusicVolume(0.25f);
  w.RunFor(1.f);
  EXPECT_LT(RecentRms(0.9f), full * 0.5f);
  GAME::instance->UpdateSound(false);
  w.RunFor(1.f);
  EXPECT_EQ(RecentRms(0.9f), 0.f);
}

}  // namespace
}  // namespace game
