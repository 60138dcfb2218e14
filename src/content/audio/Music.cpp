#include "content/audio/Music.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "content/geometry/ContentRandom.h"

namespace content {

using engine::Instrument;
using engine::Note;
using engine::Pattern;
using engine::Song;
using Wave = Instrument::Wave;

namespace {

int Pick(ContentRandom& rng, int count) {
  return std::min(count - 1, static_cast<int>(rng.Range(0.f, static_cast<float>(count))));
}

// The parts every song has, by track.
enum Part { Kick, Snare, Hat, Bass, Arp, Pad, Lead, kParts };

// A chord: its root in semitones above the song's key, and its three notes as pitch classes
// (0 = the key) for the melody.
struct Chord {
  int root;
  std::array<int, 3> tones;
};

struct Section {
  int bars;
  std::vector<Chord> progression;  // one chord a bar, round and round
  std::initializer_list<Part> parts;
  int melodySeed = 0;  // the lead's melodies; sections with the same seed share them
};

class SongWriter {
 public:
  SongWriter(Song& song, int key) : song_(song), key_(key) {
    song_.tracks.resize(kParts);
    for (int part = 0; part < kParts; ++part) song_.tracks[static_cast<std::size_t>(part)].instrument = part;
  }

  int AddPattern(Pattern p) {
    song_.patterns.push_back(std::move(p));
    return static_cast<int>(song_.patterns.size()) - 1;
  }
  void Use(Part part, int pattern) { patterns_[part] = pattern; }

  void Write(const Section& s) {
    ContentRandom rng(static_cast<std::uint32_t>(s.melodySeed * 7919 + 1));
    for (int b = 0; b < s.bars; ++b) {
      const Chord& chord = s.progression[static_cast<std::size_t>(b) % s.progression.size()];
      for (int part = 0; part < kParts; ++part) {
        bool on = false;
        for (Part p : s.parts) on = on || p == part;
        int pattern = on ? patterns_[part] : -1;
        if (on && part == Lead) pattern = AddPattern(Melody(chord, rng));
        if (on && part == Snare && b % 4 == 3) pattern = fill_;
        song_.tracks[static_cast<std::size_t>(part)].patterns.push_back(pattern);
        song_.tracks[static_cast<std::size_t>(part)].transpose.push_back(part == Lead ? 0 : chord.root);
      }
    }
    song_.bars += s.bars;
  }
  void SetFill(int pattern) { fill_ = pattern; }

 private:
  // A bar of melody: a rhythm from a few figures, chord tones on the beats, steps of the scale
  // between them, kept within an octave and a half above the key's middle.
  Pattern Melody(const Chord& chord, ContentRandom& rng) {
    static const std::vector<std::vector<int>> rhythms = {
        {0, 4, 8, 12}, {0, 3, 6, 8, 12}, {0, 2, 4, 8, 10, 12}, {0, 6, 8, 14}, {0, 4, 6, 8, 12, 14}};
    static const int scale[] = {0, 2, 3, 5, 7, 8, 10};  // natural minor, shifted for major keys below
    const std::vector<int>& rhythm = rhythms[static_cast<std::size_t>(Pick(rng, 5))];
    Pattern p;
    for (std::size_t k = 0; k < rhythm.size(); ++k) {
      int step = rhythm[k], next = k + 1 < rhythm.size() ? rhythm[k + 1] : 16;
      int pc = step % 4 == 0 ? chord.tones[static_cast<std::size_t>(Pick(rng, 3))]
                             : (scale[Pick(rng, 7)] + mode_) % 12;
      int pitch = key_ + 12 + pc + (Pick(rng, 3) == 0 ? 12 : 0);
      p.notes.push_back({step, next - step, pitch, step % 4 == 0 ? 1.f : 0.8f});
    }
    return p;
  }

 public:
  int mode_ = 0;  // 0 for a minor key; 9 reads the minor scale from the sixth: a major key

 private:
  Song& song_;
  int key_;
  std::array<int, kParts> patterns_{-1, -1, -1, -1, -1, -1, -1};
  int fill_ = -1;
};

Pattern Hits(std::initializer_list<int> steps, int pitch = 60, float velocity = 1.f, int length = 1) {
  Pattern p;
  for (int s : steps) p.notes.push_back({s, length, pitch, velocity});
  return p;
}

Pattern Notes(std::initializer_list<Note> notes) {
  return Pattern{notes};
}

}  // namespace

std::shared_ptr<const Song> RaceSong() {
  auto song = std::make_shared<Song>();
  song->name = "race";
  song->bpm = 140.f;
  song->volume = 0.3f;  // under the engines
  song->bars = 0;
  song->instruments = {
      {Wave::Kick, 0, 0, 0, 0, 0.9f, 0, 0, 0},
      {Wave::Snare, 0, 0, 0, 0, 0.45f, 0.1f, 0, 0},
      {Wave::Hat, 0, 0, 0, 0, 0.22f, -0.2f, 0, 0},
      {Wave::Saw, 0.004f, 0.12f, 0.5f, 0.05f, 0.36f, 0, 0, 650},
      {Wave::Square, 0.002f, 0.08f, 0.3f, 0.05f, 0.09f, -0.35f, 0, 2400},
      {Wave::Triangle, 0.35f, 0.5f, 0.8f, 0.7f, 0.13f, 0.3f, 0.1f, 1500},
      {Wave::Saw, 0.01f, 0.15f, 0.6f, 0.12f, 0.13f, 0.2f, 0.08f, 2800},
  };
  SongWriter w(*song, 57);  // A3
  w.Use(Kick, w.AddPattern(Hits({0, 4, 8, 12})));
  w.Use(Snare, w.AddPattern(Hits({4, 12})));
  w.SetFill(w.AddPattern(Hits({4, 12, 13, 14, 15}, 60, 0.8f)));
  w.Use(Hat, w.AddPattern(Hits({2, 6, 10, 14, 15}, 60, 0.7f)));
  w.Use(Bass, w.AddPattern(Notes({{0, 1, 45},
                                  {2, 1, 45},
                                  {4, 1, 57},
                                  {6, 1, 45},
                                  {8, 1, 45},
                                  {10, 1, 52},
                                  {12, 1, 57},
                                  {14, 1, 45}})));
  Pattern arp;
  const int up[] = {57, 64, 69, 64};
  for (int s = 0; s < 16; ++s) arp.notes.push_back({s, 1, up[s % 4] + (s >= 8 ? 12 : 0), 0.8f});
  w.Use(Arp, w.AddPattern(arp));
  w.Use(Pad, w.AddPattern(Notes({{0, 16, 57}, {0, 16, 64}, {0, 16, 69}})));
  // Am F C G | Am F G E, and Dm Am F G for the middle.
  const std::vector<Chord> verse = {{0, {0, 3, 7}}, {-4, {8, 0, 3}}, {3, {3, 7, 10}},  {-2, {10, 2, 5}},
                                    {0, {0, 3, 7}}, {-4, {8, 0, 3}}, {-2, {10, 2, 5}}, {-5, {7, 11, 2}}};
  const std::vector<Chord> middle = {{5, {5, 8, 0}}, {0, {0, 3, 7}}, {-4, {8, 0, 3}}, {-2, {10, 2, 5}}};
  w.Write({8, verse, {Kick, Hat, Pad}});
  w.Write({16, verse, {Kick, Snare, Hat, Bass, Arp}});
  w.Write({16, verse, {Kick, Snare, Hat, Bass, Lead}, 1});
  w.Write({8, middle, {Hat, Pad, Arp}});
  w.Write({16, verse, {Kick, Snare, Hat, Bass, Arp, Lead}, 2});
  w.Write({16, middle, {Kick, Snare, Hat, Bass, Pad, Lead}, 3});
  w.Write({16, verse, {Kick, Snare, Hat, Bass, Arp, Lead}, 1});
  w.Write({8, verse, {Kick, Bass, Pad}});
  return song;
}

std::shared_ptr<const Song> MenuSong() {
  auto song = std::make_shared<Song>();
  song->name = "menu";
  song->bpm = 96.f;
  song->volume = 0.6f;
  song->bars = 0;
  song->instruments = {
      {Wave::Kick, 0, 0, 0, 0, 0.55f, 0, 0, 0},
      {Wave::Snare, 0, 0, 0, 0, 0.2f, 0.15f, 0, 0},
      {Wave::Hat, 0, 0, 0, 0, 0.12f, -0.25f, 0, 0},
      {Wave::Triangle, 0.01f, 0.3f, 0.7f, 0.2f, 0.4f, 0, 0, 500},
      {Wave::Sine, 0.003f, 0.35f, 0.15f, 0.3f, 0.16f, -0.3f, 0.05f, 0},
      {Wave::Triangle, 0.6f, 0.8f, 0.8f, 1.2f, 0.12f, 0.3f, 0.12f, 1200},
      {Wave::Sine, 0.005f, 0.4f, 0.3f, 0.4f, 0.2f, 0.15f, 0.02f, 0},
  };
  SongWriter w(*song, 60);  // C4
  w.mode_ = 9;              // the minor scale from A, read from C: C major
  w.Use(Kick, w.AddPattern(Hits({0, 10})));
  w.Use(Snare, w.AddPattern(Hits({8})));
  w.SetFill(w.AddPattern(Hits({8, 14, 15}, 60, 0.7f)));
  w.Use(Hat, w.AddPattern(Hits({0, 4, 8, 12, 14}, 60, 0.5f)));
  w.Use(Bass, w.AddPattern(Notes({{0, 6, 36}, {6, 2, 43}, {8, 6, 36}, {14, 2, 48}})));
  w.Use(Arp, w.AddPattern(Notes({{0, 2, 60}, {3, 2, 67}, {6, 2, 72}, {8, 2, 67}, {11, 2, 74}, {14, 2, 67}})));
  w.Use(Pad, w.AddPattern(Notes({{0, 16, 48}, {0, 16, 55}, {0, 16, 62}})));
  // C Am F G | C Em F G, and F G Em Am for the middle.
  const std::vector<Chord> verse = {{0, {0, 4, 7}}, {-3, {9, 0, 4}}, {5, {5, 9, 0}}, {7, {7, 11, 2}},
                                    {0, {0, 4, 7}}, {4, {4, 7, 11}}, {5, {5, 9, 0}}, {7, {7, 11, 2}}};
  const std::vector<Chord> middle = {{5, {5, 9, 0}}, {7, {7, 11, 2}}, {4, {4, 7, 11}}, {-3, {9, 0, 4}}};
  w.Write({8, verse, {Pad, Arp}});
  w.Write({16, verse, {Bass, Arp, Hat}});
  w.Write({16, verse, {Kick, Snare, Hat, Bass, Pad, Lead}, 1});
  w.Write({8, middle, {Pad, Arp}});
  w.Write({16, verse, {Kick, Snare, Hat, Bass, Arp, Lead}, 2});
  w.Write({8, verse, {Bass, Pad, Arp}});
  return song;
}

}  // namespace content
