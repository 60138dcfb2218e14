/*
 * Render goes through the output frame by frame: it starts the steps that have fallen due, adds
 * one sample from each active voice to the stereo buffer, then moves the song time on. StartNote
 * sets up a voice, which Sample advances until it marks the voice inactive. The voices share one
 * noise generator, so the order in which they are sampled is part of the result.
 */
#include "platform/engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;

float MidiToHz(int note) {
  return 440.f * std::pow(2.f, (note - 69) / 12.f);
}

float Oscillator(Instrument::Wave wave, double phase) {
  float p = static_cast<float>(phase - std::floor(phase));
  switch (wave) {
    case Instrument::Wave::Triangle:
      return 4.f * std::fabs(p - 0.5f) - 1.f;
    case Instrument::Wave::Square:
      return p < 0.5f ? 0.7f : -0.7f;
    case Instrument::Wave::Saw:
      return 2.f * p - 1.f;
    default:
      return std::sin(kTwoPi * p);
  }
}
}  // namespace

Sequencer::Sequencer(std::shared_ptr<const Song> song) : song_(std::move(song)), voices_(kVoices) {}

int Sequencer::voicesSounding() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

float Sequencer::Noise() {
  noise_ = noise_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly; dividing them by 2^23 gives 0 to just under 2, so the
  // result runs from -1 to just under 1.
  return static_cast<float>(noise_ >> 8) / 8388608.f - 1.f;
}

void Sequencer::StartStep(long long step) {
  const Song& s = *song_;
  if (s.bars <= 0 || s.stepsPerBar <= 0) return;
  // With 2 bars of 16 steps, step 53 wraps to 21, which is bar 1, step 5.
  long long inSong = step % (static_cast<long long>(s.bars) * s.stepsPerBar);
  auto bar = static_cast<std::size_t>(inSong / s.stepsPerBar);
  int at = static_cast<int>(inSong % s.stepsPerBar);
  for (const Track& track : s.tracks) {
    if (bar >= track.patterns.size() || track.instrument < 0 ||
        track.instrument >= static_cast<int>(s.instruments.size()))
      continue;
    int pattern = track.patterns[bar];
    if (pattern < 0 || pattern >= static_cast<int>(s.patterns.size())) continue;
    int transpose = bar < track.transpose.size() ? track.transpose[bar] : 0;
    for (const Note& note : s.patterns[static_cast<std::size_t>(pattern)].notes)
      if (note.step == at)
        StartNote(s.instruments[static_cast<std::size_t>(track.instrument)], note, transpose);
  }
}

void Sequencer::StartNote(const Instrument& instrument, const Note& note, int transpose) {
  auto voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
  if (voice == voices_.end())
    voice = std::max_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.age < b.age; });
  Voice& v = *voice;
  v = Voice{};
  v.instrument = &instrument;
  v.frequency = MidiToHz(note.pitch + transpose);
  v.frequency2 = v.frequency * std::pow(2.f, instrument.detune / 12.f);
  v.length = std::max(1, note.length) * song_->stepSeconds();
  v.velocity = std::clamp(note.velocity, 0.f, 1.f) * instrument.volume * song_->volume;
  // Pan becomes an angle from 0 to a quarter turn. Centre gives 1 on both sides; at pan 0.5 the
  // left gain is about 0.54 and the right, 1.31 before the cap, is held at 1.
  float angle = (std::clamp(instrument.pan, -1.f, 1.f) + 1.f) * 0.785398163f;
  v.left = std::min(1.f, 1.41421356f * std::cos(angle));
  v.right = std::min(1.f, 1.41421356f * std::sin(angle));
  v.active = true;
}

float Sequencer::Envelope(const Voice& v) const {
  const Instrument& in = *v.instrument;
  auto level = [&](float t) {
    if (t < in.attack) return t / std::max(in.attack, 1e-4f);
    t -= in.attack;
    if (t < in.decay) return 1.f + (in.sustain - 1.f) * t / std::max(in.decay, 1e-4f);
    return in.sustain;
  };
  if (v.age < v.length) return level(v.age);
  // The release falls from the level reached when the note ended, so a note shorter than its
  // attack does not jump up first. The floor keeps a zero release from dividing by zero.
  return level(v.length) * std::max(0.f, 1.f - (v.age - v.length) / std::max(in.release, 1e-4f));
}

float Sequencer::Sample(Voice& v, float dt) {
  const Instrument& in = *v.instrument;
  float x = 0.f, env = 1.f;
  switch (in.wave) {
    case Instrument::Wave::Kick:
      // The phase adds up a pitch falling from 155 Hz towards 45 Hz, so the sweep has no jumps.
      // Drums end by age alone, whatever the note's length.
      v.phase += (45.f + 110.f * std::exp(-v.age / 0.04f)) * dt;
      x = std::sin(kTwoPi * static_cast<float>(v.phase)) * std::exp(-v.age / 0.22f);
      if (v.age > 0.9f) v.active = false;
      break;
    case Instrument::Wave::Snare:
      x = 0.7f * Noise() * std::exp(-v.age / 0.09f) +
          0.4f * std::sin(kTwoPi * 185.f * v.age) * std::exp(-v.age / 0.06f);
      if (v.age > 0.6f) v.active = false;
      break;
    case Instrument::Wave::Hat: {
      float n = Noise();
      v.low += 0.35f * (n - v.low);
      x = (n - v.low) * std::exp(-v.age / 0.03f);
      if (v.age > 0.25f) v.active = false;
      break;
    }
    default:
      v.phase += v.frequency * dt;
      x = Oscillator(in.wave, v.phase);
      if (in.detune != 0.f) {
        v.phase2 += v.frequency2 * dt;
        x = 0.5f * (x + Oscillator(in.wave, v.phase2));
      }
      env = Envelope(v);
      if (v.age > v.length + in.release) v.active = false;
  }
  // The hat already keeps its own filter state in v.low, to take the low part out of its noise;
  // filtering again here would disturb it.
  if (in.cutoff > 0.f && in.wave != Instrument::Wave::Hat) {
    v.low += (1.f - std::exp(-kTwoPi * in.cutoff * dt)) * (x - v.low);
    x = v.low;
  }
  v.age += dt;
  return x * env * v.velocity;
}

void Sequencer::Render(float* out, int frames, int sampleRate) {
  if (!song_ || sampleRate <= 0) return;
  const float dt = 1.f / static_cast<float>(sampleRate);
  const double step = song_->stepSeconds();
  // Step times are multiplied out from the step number, not summed, so rounding does not build up.
  // Step 0 falls due on the first frame.
  for (int f = 0; f < frames; ++f) {
    while (nextStep_ * step <= seconds_) StartStep(nextStep_++);
    float l = 0.f, r = 0.f;
    for (Voice& v : voices_) {
      if (!v.active) continue;
      float x = Sample(v, dt);
      l += x * v.left;
      r += x * v.right;
    }
    out[2 * f] += l;
    out[2 * f + 1] += r;
    seconds_ += dt;
  }
}

}  // namespace engine
