#pragma once
// A piece of music as data for the Sequencer: instruments made of an oscillator and an envelope,
// one-bar patterns of notes, and tracks that say which pattern each instrument plays in each bar
// and how far it is transposed. The song repeats after its last bar.

#include <string>
#include <vector>

namespace engine {

struct Instrument {
  enum class Wave { Sine, Triangle, Square, Saw, Kick, Snare, Hat };
  Wave wave = Wave::Sine;
  // Envelope: seconds to full, seconds down to the sustain level, the level held while the note
  // lasts, seconds to silence after it.
  float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;
  float volume = 0.3f;
  float pan = 0.f;     // -1 left .. 1 right
  float detune = 0.f;  // a second oscillator this many semitones off, for width (0: none)
  float cutoff = 0.f;  // a gentle low-pass in Hz (0: none)
};

struct Note {
  int step = 0;    // where in the bar it starts
  int length = 1;  // in steps
  int pitch = 60;  // MIDI note number (60 is middle C); drums ignore it
  float velocity = 1.f;
};

struct Pattern {
  std::vector<Note> notes;
};

struct Track {
  int instrument = 0;
  std::vector<int> patterns;   // per bar: an index into Song::patterns, or -1 for a rest
  std::vector<int> transpose;  // per bar: semitones added to every note (missing: 0)
};

struct Song {
  std::string name;
  float bpm = 120.f;
  int stepsPerBar = 16;  // four steps a beat
  int bars = 1;
  float volume = 1.f;  // the whole song's level, so pieces sit alike under the game's sounds
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<Track> tracks;

  float stepSeconds() const { return 60.f / bpm / (stepsPerBar / 4.f); }
  float seconds() const { return stepSeconds() * stepsPerBar * bars; }
};

}  // namespace engine
