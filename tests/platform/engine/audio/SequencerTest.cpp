// The sequencer playing songs note by note, and songs it has to survive.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/audio/Sequencer.h"
#include "support/AudioAnalysis.h"

namespace engine {
namespace {

// Plays small songs built by hand through Sequencer and measures the stereo it renders. Most of
// them are OneNote with one part changed, so a different result comes from that part. A Sequencer
// keeps its place between calls, so successive Play calls on one object continue the song.
constexpr int kRate = 44100;

// One bar at 120 beats a minute (2 s) with an A4 sine over its first beat.
std::shared_ptr<Song> OneNote() {
  auto song = std::make_shared<Song>();
  song->bpm = 120.f;
  song->instruments = {Instrument{Instrument::Wave::Sine, 0.005f, 0.05f, 0.8f, 0.05f, 0.5f, 0.f, 0.f, 0.f}};
  // Four steps of the bar's sixteen make one beat, 0.5 s, and note 69 is A4 at 440 Hz, about 100.2
  // samples a cycle.
  song->patterns = {Pattern{{Note{0, 4, 69, 1.f}}}};
  song->tracks = {Track{0, {0}, {0}}};
  return song;
}

std::vector<float> Play(Sequencer& s, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2, 0.f);
  s.Render(out.data(), static_cast<int>(out.size() / 2), kRate);
  return out;
}

TEST(Sequencer, PlaysANoteAtItsPitchForItsLengthThenRepeatsTheSong) {
  Sequencer s(OneNote());
  auto bar = Play(s, 2.f);
  using testing_support::MonoWindow;
  EXPECT_NEAR(testing_support::PeriodOf(MonoWindow(bar, 4410, 8192), 20, 400), kRate / 440.f, 0.3f);
  EXPECT_GT(testing_support::Rms(MonoWindow(bar, 4410, 8192)), 0.2f);
  EXPECT_EQ(testing_support::Rms(MonoWindow(bar, kRate * 3 / 4, kRate / 4)), 0.f)
      << "after the beat and release";
  auto again = Play(s, 0.8f);
  EXPECT_GT(testing_support::Rms(MonoWindow(again, 4410, 8192)), 0.2f) << "the second time round";
  // Counts all the time rendered, 2 + 0.8 s, and does not start over when the song repeats.
  EXPECT_NEAR(s.secondsPlayed(), 2.8, 1e-3);
  EXPECT_EQ(s.voicesSounding(), 0);
}

TEST(Sequencer, OutOfRangeIndicesAndEmptySongsPlaySilence) {
  std::vector<std::shared_ptr<Song>> songs;
  for (int k = 0; k < 4; ++k) songs.push_back(OneNote());
  songs[0]->tracks[0].instrument = 5;
  songs[1]->tracks[0].patterns = {9};
  songs[2]->bars = 0;
  songs[3]->tracks[0].patterns = {-1};
  for (auto& song : songs) {
    Sequencer s(song);
    EXPECT_EQ(testing_support::Rms(Play(s, 1.f)), 0.f);
  }
}

TEST(Sequencer, MoreNotesThanVoicesTakeTheOldestVoices) {
  auto song = OneNote();
  Pattern chord;
  // One second covers steps 0 to 7, in which 24 of the 40 notes start. Each lasts 16 steps, so
  // none has ended when the voices are counted.
  for (int k = 0; k < 40; ++k) chord.notes.push_back(Note{k % 16, 16, 40 + k, 0.1f});
  song->patterns = {chord};
  Sequencer s(song);
  Play(s, 1.f);
  EXPECT_EQ(s.voicesSounding(), Sequencer::kVoices);
}

}  // namespace
}  // namespace engine
