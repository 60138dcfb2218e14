// Ten seconds of a race as the player hears it, recorded through the headless audio's mixer:
// the start lamps' beeps, the release tone, and the player's engine rising with its speed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "content/audio/RaceClips.h"
#include "platform/backends/null/NullAudio.h"
#include "race/RaceSounds.h"
#include "support/AudioAnalysis.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using testing_support::MonoWindow;
using testing_support::PeriodOf;
using testing_support::RaceRun;
using testing_support::ShareAt;

struct Moment {
  float time, speed, pitch;
  int gear;
};

struct Recording {
  std::vector<float> stereo;
  int rate = 0;
  std::vector<Moment> moments;  // the player's engine, frame by frame
};

// Level 5 (four opponents on Sunset Speedway), the player on the virtual player.
Recording RecordRace(float seconds, int opponentVoices, float musicVolume) {
  RaceRun run(4, 0, 1);
  EXPECT_TRUE(run.error.empty()) << run.error;
  auto* audio = dynamic_cast<engine::NullAudio*>(&run.engine.audio());
  EXPECT_NE(audio, nullptr);
  audio->SetMusicVolume(musicVolume);
  audio->StartRecording();
  Recording r;
  while (run.time < seconds) {
    run.Frame();
    RaceSounds* sounds = run.race() ? run.race()->sceneObject().GetComponent<RaceSounds>() : nullptr;
    if (!sounds) continue;
    sounds->opponentVoices = opponentVoices;
    r.moments.push_back({run.time, std::fabs(run.race()->myCarController->speed()), sounds->playerPitch(),
                         sounds->playerGear()});
  }
  r.stereo = audio->recording();
  r.rate = audio->sampleRate();
  if (const char* path = std::getenv("NC_RACE_WAV")) engine::WriteWav(path, r.stereo, r.rate);
  return r;
}

// Times (s) where a tone of `hz` starts: 10 ms windows where most of the power sits at it,
// after at least a quarter of a second without.
std::vector<float> Onsets(const Recording& r, float hz) {
  std::vector<float> out;
  const std::size_t window = static_cast<std::size_t>(r.rate / 100);
  float lastSeen = -1.f;
  for (std::size_t from = 0; from + window < r.stereo.size() / 2; from += window) {
    float t = static_cast<float>(from) / static_cast<float>(r.rate);
    if (ShareAt(MonoWindow(r.stereo, from, window), hz, r.rate) < 0.5f) continue;
    if (lastSeen < 0.f || t - lastSeen > 0.25f) out.push_back(t);
    lastSeen = t;
  }
  return out;
}

TEST(RaceSoundsRecording, LampsBeepAtOneTwoAndThreeSecondsAndTheReleaseSoundsHigherAtFour) {
  Recording r = RecordRace(10.f, 3, 1.f);
  ASSERT_GE(r.stereo.size() / 2, static_cast<std::size_t>(r.rate * 9.9f));
  std::vector<float> beeps = Onsets(r, content::kBeepHz);
  ASSERT_EQ(beeps.size(), 3u) << "three lamps, one beep each";
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(beeps[static_cast<std::size_t>(k)], k + 1.f, 0.06f);
  std::vector<float> go = Onsets(r, content::kGoHz);
  ASSERT_EQ(go.size(), 1u);
  EXPECT_NEAR(go[0], 4.f, 0.06f);
}

// The period of the player's engine in the recording at the frame nearest `time`.
float RecordedPeriod(const Recording& r, float time) {
  auto from = static_cast<std::size_t>(time * static_cast<float>(r.rate));
  return PeriodOf(MonoWindow(r.stereo, from, 8192), 20, 2000);
}

TEST(RaceSoundsRecording, TheEnginesPitchRisesWithTheSpeedAndTheRecordingFollowsIt) {
  // The opponents and the music are left out, so the player's engine is all there is to hear.
  Recording r = RecordRace(10.f, 0, 0.f);
  // The car rolls away at the release (heard once the release tone has died away); the last
  // moment before its first change up is the fastest the first gear goes.
  const Moment* start = nullptr;
  const Moment* top = nullptr;
  for (const Moment& m : r.moments) {
    if (m.time < 4.7f) continue;
    if (!start) start = &m;
    if (m.gear > 1) break;
    top = &m;
  }
  ASSERT_TRUE(start && top);
  EXPECT_GT(top->speed, start->speed + 5.f);
  EXPECT_GT(top->pitch, start->pitch * 1.5f) << "the revs climb through first gear";
  // What is heard: the waveform's period shrinks as the pitch the model asks for grows.
  float early = RecordedPeriod(r, start->time), late = RecordedPeriod(r, top->time - 0.1f);
  ASSERT_GT(early, 0.f);
  ASSERT_GT(late, 0.f);
  EXPECT_NEAR(early / late, top->pitch / start->pitch, 0.12f * top->pitch / start->pitch)
      << "heard " << early << " then " << late << " samples; pitch " << start->pitch << " then "
      << top->pitch;
}

}  // namespace
}  // namespace game
