// The sound follows the game, recorded through the headless audio's mixer: the pause panel
// silences the race and keeps the music low; leaving the game silences everything at once and
// coming back brings it back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backends/null/NullAudio.h"
#include "platform/engine/core/SceneObject.h"
#include "race_ui/RaceUI.h"
#include "support/AudioAnalysis.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using testing_support::MonoWindow;
using testing_support::RaceRun;
using testing_support::Rms;

constexpr float kPauseAt = 8.f, kLeaveAt = 11.f, kBackAt = 12.f, kEnd = 13.f;

// "LEVEL 1" on the virtual player: racing until 8 s, the pause panel from then on, the game left
// (focus lost) from 11 s to 12 s while paused.
struct Recording {
  std::vector<float> stereo;
  int rate = 0;

  float RmsBetween(float from, float to) const {
    auto first = static_cast<std::size_t>(from * static_cast<float>(rate));
    auto count = static_cast<std::size_t>((to - from) * static_cast<float>(rate));
    return Rms(MonoWindow(stereo, first, count));
  }
};

Recording Record(float musicVolume) {
  RaceRun run(0, 0, 1);
  EXPECT_TRUE(run.error.empty()) << run.error;
  auto* audio = dynamic_cast<engine::NullAudio*>(&run.engine.audio());
  EXPECT_NE(audio, nullptr);
  audio->SetMusicVolume(musicVolume);
  audio->StartRecording();
  bool paused = false;
  while (run.time < kEnd) {
    if (!paused && run.time >= kPauseAt) {
      engine::SceneObject* ui = engine::SceneObject::Find("RaceUI");
      EXPECT_NE(ui, nullptr);
      if (ui) ui->GetComponent<RaceUI>()->ShowPausePanel();
      paused = true;
    }
    run.engine.input().focused = !(run.time >= kLeaveAt && run.time < kBackAt);
    run.Frame();
  }
  Recording r{audio->recording(), audio->sampleRate()};
  if (const char* path = std::getenv("NC_PAUSE_WAV"); path && musicVolume > 0.f)
    engine::WriteWav(path, r.stereo, r.rate);
  return r;
}

TEST(PauseAndFocusSound, ThePauseDucksTheMusicAndSilencesTheRaceAndLeavingSilencesEverything) {
  Recording withMusic = Record(1.f), raceOnly = Record(0.f);
  ASSERT_GE(withMusic.stereo.size() / 2, static_cast<std::size_t>(withMusic.rate * (kEnd - 0.1f)));

  // The race alone: heard while racing, silent in the pause panel.
  float racing = raceOnly.RmsBetween(6.f, kPauseAt),
        pausedRace = raceOnly.RmsBetween(kPauseAt + 0.1f, kLeaveAt);
  EXPECT_GT(racing, 0.01f);
  EXPECT_LT(pausedRace, 1e-4f) << "racing " << racing;

  // The music in the pause: about a quarter of what it was while racing (the race's own duck under
  // the engine takes up to a third off then), after its quarter-second ramp.
  float musicRacing = withMusic.RmsBetween(6.f, kPauseAt);
  float musicPaused = withMusic.RmsBetween(kPauseAt + 0.5f, kLeaveAt);
  EXPECT_GT(musicPaused, 0.001f) << "the music goes on in the pause";
  EXPECT_LT(musicPaused, 0.5f * musicRacing) << "racing " << musicRacing;

  // Leaving the game: nothing at all from the next 100 ms on; the low music again on the return.
  EXPECT_EQ(withMusic.RmsBetween(kLeaveAt + 0.1f, kBackAt), 0.f);
  EXPECT_GT(withMusic.RmsBetween(kBackAt + 0.1f, kEnd), 0.5f * musicPaused);
}

}  // namespace
}  // namespace game
