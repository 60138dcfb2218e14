// The race's synthesised clips: the engines differ car by car and every loop closes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "content/audio/EngineSounds.h"
#include "content/audio/Music.h"
#include "content/audio/RaceClips.h"
#include "platform/engine/audio/Sequencer.h"
#include "support/AudioAnalysis.h"

namespace content {
namespace {

// The step from a loop's last sample to its first, against its typical step.
float SeamJump(const engine::SoundClip& c) {
  double typical = 0;
  for (std::size_t i = 1; i < c.samples.size(); ++i) typical += std::fabs(c.samples[i] - c.samples[i - 1]);
  typical /= static_cast<double>(c.samples.size() - 1);
  return static_cast<float>(std::fabs(c.samples.front() - c.samples.back()) / typical);
}

TEST(RaceSoundClips, TheTenEnginesFireAsTheirCylindersSayAndEveryLoopClosesWithoutASeam) {
  // At the same revs, a four fires four times a cycle and a twelve twelve times.
  engine::SoundClip four = EngineSound(0), twelve = EngineSound(9);
  const float cycle = 44100.f * 120.f / EngineVoiceFor(0).clipRpm;
  EXPECT_NEAR(testing_support::PeriodOf(four.samples, 40, 1500), cycle / 4, 3.f);
  EXPECT_NEAR(testing_support::PeriodOf(twelve.samples, 40, 1500), cycle / 12, 3.f);
  std::set<std::vector<float>> distinct;
  for (int id = 0; id < kEngineModels; ++id) {
    engine::SoundClip clip = EngineSound(id);
    EXPECT_EQ(clip.name, "engine" + std::to_string(id));
    EXPECT_LT(SeamJump(clip), 4.f) << clip.name;
    distinct.insert(clip.samples);
    game::EngineVoice v = EngineVoiceFor(id);
    EXPECT_LT(v.idleRpm, v.redlineRpm);
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kEngineModels));
  for (const engine::SoundClip& loop : {SquealSound(), ScrapeSound(), RoarSound()})
    EXPECT_LT(SeamJump(loop), 4.f) << loop.name;
}

TEST(RaceSoundClips, TheTwoPiecesRunAboutThreeMinutesAndAreNeverSilentNorClipped) {
  for (const auto& song : {MenuSong(), RaceSong()}) {
    EXPECT_GT(song->seconds(), 150.f) << song->name;
    EXPECT_LT(song->seconds(), 240.f) << song->name;
    // At half the device's rate: the same notes and levels for half the work.
    engine::Sequencer s(song);
    std::vector<float> window(22050 * 2 * 5);
    for (float t = 0; t < song->seconds(); t += 5.f) {
      std::fill(window.begin(), window.end(), 0.f);
      s.Render(window.data(), 22050 * 5, 22050);
      float peak = 0;
      for (float v : window) peak = std::max(peak, std::fabs(v));
      EXPECT_GT(testing_support::Rms(window), 0.01f) << song->name << " at " << t;
      EXPECT_LT(peak, 1.f) << song->name << " at " << t;
    }
  }
}

}  // namespace
}  // namespace content
