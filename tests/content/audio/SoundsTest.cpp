/*
 * Checks the interface sounds by measuring their samples, not by comparing them with stored
 * recordings. Each clip is cut into four equal parts, and the loudness and zero crossings of the
 * parts show how the sound changes over time. The tests then compare parts of one clip with each
 * other, so most limits are about shape: falling loudness, or rising or falling pitch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/Sounds.h"

namespace content {
namespace {

// A steady tone crosses zero twice a period, so 440 Hz shows as about 880 crossings per second.
struct Quarter {
  float rms = 0, crossingsPerSecond = 0;
};

// Loudness and pitch (zero crossings) of each quarter of a clip.
std::vector<Quarter> Quarters(const engine::SoundClip& c) {
  std::vector<Quarter> out(4);
  // Whole division drops up to three samples at the end. The clip needs at least four, or the
  // divisions below have nothing to divide by.
  std::size_t q = c.samples.size() / 4;
  for (std::size_t k = 0; k < 4; ++k) {
    double e = 0;
    int crossings = 0;
    for (std::size_t i = k * q; i < (k + 1) * q; ++i) {
      e += c.samples[i] * c.samples[i];
      // The first sample of a part is skipped: it has no predecessor within that part, and for the
      // clip's first sample none at all.
      crossings += i > k * q && (c.samples[i] > 0) != (c.samples[i - 1] > 0);
    }
    // Dividing the part's length by the sample rate gives its seconds.
    out[k] = {static_cast<float>(std::sqrt(e / q)), crossings / (static_cast<float>(q) / c.sampleRate)};
  }
  return out;
}

TEST(Sounds, ClipsAreNamedAndInRange) {
  auto clips = AllSounds();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0].name, "click");
  EXPECT_EQ(clips[1].name, "nos");
  EXPECT_EQ(clips[2].name, "refuse");
  for (const auto& c : clips) {
    EXPECT_EQ(c.sampleRate, 44100);
    for (float s : c.samples) ASSERT_LE(std::fabs(s), 1.f);
  }
}

// The first and last quarters stand for the two buzzes: both must be loud, and the first must
// cross zero over 15 percent more often.
TEST(Sounds, RefuseIsTwoShortBuzzesTheSecondLower) {
  auto c = RefuseSound();
  EXPECT_LT(c.seconds(), 0.3f);
  auto q = Quarters(c);
  EXPECT_GT(q[0].rms, 0.1f);
  EXPECT_GT(q[3].rms, 0.1f);
  EXPECT_GT(q[0].crossingsPerSecond, q[3].crossingsPerSecond * 1.15f);
  EXPECT_FLOAT_EQ(c.samples.front(), 0.f);  // soft edges: no click at either end
  EXPECT_NEAR(c.samples.back(), 0.f, 0.02f);
}

TEST(Sounds, ClickIsAShortTickThatDiesAway) {
  auto c = ClickSound();
  EXPECT_LT(c.seconds(), 0.1f);
  auto q = Quarters(c);
  for (int k = 1; k < 4; ++k) EXPECT_LT(q[k].rms, q[k - 1].rms);
  // Falling quarter by quarter could still leave a loud tail, so the last is also held below a
  // tenth of the first.
  EXPECT_LT(q[3].rms, 0.1f * q[0].rms);
}

// Crossings must rise in every step between quarters, while the loudness has only a lower limit.
TEST(Sounds, NosIsAWhooshThatRises) {
  auto c = NosSound();
  EXPECT_GT(c.seconds(), 1.f);
  EXPECT_LT(c.seconds(), 2.5f);
  auto q = Quarters(c);
  for (int k = 1; k < 4; ++k)
    EXPECT_GT(q[k].crossingsPerSecond, q[k - 1].crossingsPerSecond) << "pitch climbs";
  for (const auto& part : q) EXPECT_GT(part.rms, 0.05f) << "heard all the way through";
}

}  // namespace
}  // namespace content
