/*
 * Fills a zeroed buffer, its size taken from a length constant, with sines, seeded noise or horn
 * notes, then scales it to a set peak. Squeal, scrape and roar also run through FilterLoop, and
 * their steady tones fit whole cycles into the clip so the ends meet; the other clips rely on
 * decaying envelopes or Fade. Seeds are fixed and no state outlives a call, so a clip comes out
 * the same each time, whatever the order of calls.
 */
#include "content/audio/RaceClips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/SynthTools.h"
#include "content/geometry/ContentRandom.h"

namespace content {

using namespace synth;

namespace {

// Each clip's length, which RaceClipFrames tells before the clip is made.
constexpr float kSquealSeconds = 0.5f, kScrapeSeconds = 0.6f, kRoarSeconds = 0.8f, kThumpSeconds = 0.35f;
constexpr float kBeepSeconds = 0.25f, kGoSeconds = 0.6f, kFanfareSeconds = 2.4f, kStingSeconds = 1.5f;

// Sizes the buffers in Blank and answers RaceClipFrames, so the length told and the length made
// agree: 0.5 s is 22050 samples.
std::size_t Frames(float seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

engine::SoundClip Blank(const char* name, float seconds) {
  return {name, kRate, std::vector<float>(Frames(seconds), 0.f)};
}

float At(std::size_t i) {
  return static_cast<float>(i) / kRate;
}

// A brassy note: a saw with a few detuned partials, swelling in and dying away.
void AddHorn(std::vector<float>& s, float start, float length, int note, float level) {
  float hz = MidiHz(note);
  auto from = static_cast<std::size_t>(start * kRate);
  // A quarter second past the held length leaves room for the release; the loop's second test cuts
  // a note that overruns the clip.
  auto count = static_cast<std::size_t>((length + 0.25f) * kRate);
  for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
    float t = At(i);
    // A 25 ms attack, then a sag to 0.7 over the held length; the release starts from that same
    // 0.7, so the level does not jump.
    float env = std::min(1.f, t / 0.025f) *
                (t < length ? 1.f - 0.3f * t / length : 0.7f * std::exp(-(t - length) / 0.07f));
    float x = 0.f;
    // Partial k has strength 1/k, as in a saw. Odd ones run 0.15% sharp, which makes them beat
    // slowly against the even ones.
    for (int k = 1; k <= 6; ++k)
      x += std::sin(kTwoPi * hz * k * t * (1.f + 0.0015f * (k % 2))) / static_cast<float>(k);
    // Added, not assigned, so chords and overlapping tails mix.
    s[from + i] += level * env * x;
  }
}

}  // namespace

engine::SoundClip SquealSound() {
  engine::SoundClip clip = Blank("squeal", kSquealSeconds);  // 1000 Hz and a 6 Hz warble close in 0.5 s
  ContentRandom rng(41);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    float t = At(i);
    // Phase counts cycles, not radians. Its slope swings about 57 Hz either side of 1000, and at
    // 0.5 s it has made 500 whole cycles and three whole warbles.
    float phase = 1000.f * t + 9.f / 6.f * std::sin(kTwoPi * 6.f * t);
    clip.samples[i] =
        std::sin(kTwoPi * phase) + 0.5f * std::sin(kTwoPi * 2.f * phase) + 0.6f * rng.Range(-1.f, 1.f);
  }
  BandPass band;
  // Captured by reference, so the filter's state at the end of the first pass carries into the
  // second.
  FilterLoop(clip.samples, [&](float v) { return band.Step(v, 1100.f, 3.f); });
  Normalise(clip.samples, 0.7f);
  return clip;
}

engine::SoundClip ScrapeSound() {
  engine::SoundClip clip = Blank("scrape", kScrapeSeconds);
  ContentRandom rng(43);
  float grain = 0.f;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    if (i % 441 == 0) grain = rng.Range(0.3f, 1.f);  // the wall's roughness, every 10 ms
    clip.samples[i] = grain * rng.Range(-1.f, 1.f);
  }
  // Two filters because each keeps its own state; one shared by both bands would mix them up.
  BandPass high, low;
  FilterLoop(clip.samples,
             [&](float v) { return high.Step(v, 2600.f, 4.f) + 0.8f * low.Step(v, 420.f, 1.5f); });
  Normalise(clip.samples, 0.75f);
  return clip;
}

engine::SoundClip RoarSound() {
  engine::SoundClip clip = Blank("roar", kRoarSeconds);  // 150 Hz and 2500 Hz close in 0.8 s
  ContentRandom rng(47);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    float t = At(i);
    clip.samples[i] =
        rng.Range(-1.f, 1.f) + 0.35f * std::sin(kTwoPi * 150.f * t) + 0.06f * std::sin(kTwoPi * 2500.f * t);
  }
  BandPass body, hiss;
  FilterLoop(clip.samples,
             [&](float v) { return body.Step(v, 520.f, 1.2f) + 0.4f * hiss.Step(v, 1900.f, 2.f); });
  Normalise(clip.samples, 0.8f);
  return clip;
}

engine::SoundClip ThumpSound() {
  engine::SoundClip clip = Blank("thump", kThumpSeconds);
  ContentRandom rng(53);
  float phase = 0.f, crunch = 0.f;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    float t = At(i);
    // The pitch drops from 100 Hz towards 40, so phase is summed step by step; multiplying the
    // current pitch by t would bend it wrongly.
    phase += kTwoPi * (40.f + 60.f * std::exp(-t / 0.03f)) / kRate;
    // Moves a quarter of the way to each new random value, which dulls the noise.
    crunch += 0.25f * (rng.Range(-1.f, 1.f) - crunch);
    clip.samples[i] = std::sin(phase) * std::exp(-t / 0.09f) + 0.8f * crunch * std::exp(-t / 0.03f);
  }
  Normalise(clip.samples, 0.9f);
  return clip;
}

namespace {
engine::SoundClip Tone(const char* name, float hz, float seconds) {
  engine::SoundClip clip = Blank(name, seconds);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    float t = At(i);
    clip.samples[i] = std::sin(kTwoPi * hz * t) + 0.2f * std::sin(kTwoPi * 2.f * hz * t);
  }
  // Fading comes before scaling, so the peak is measured on what remains.
  Fade(clip.samples, 0.004f, 0.04f);
  Normalise(clip.samples, 0.75f);
  return clip;
}
}  // namespace

engine::SoundClip BeepSound() {
  return Tone("beep", kBeepHz, kBeepSeconds);
}

engine::SoundClip GoSound() {
  return Tone("go", kGoHz, kGoSeconds);
}

engine::SoundClip FanfareSound() {
  engine::SoundClip clip = Blank("fanfare", kFanfareSeconds);
  // G4 C5 E5 in triplets, G5 held, then the C major chord ringing out.
  const int run[] = {67, 72, 76};
  for (int k = 0; k < 3; ++k) AddHorn(clip.samples, 0.14f * k, 0.12f, run[k], 1.f);
  AddHorn(clip.samples, 0.42f, 0.38f, 79, 1.f);
  AddHorn(clip.samples, 0.86f, 0.12f, 76, 0.9f);
  // Held to 2.1 s, exactly where the 0.3 s fade of this 2.4 s clip begins.
  for (int note : {72, 76, 79, 84}) AddHorn(clip.samples, 1.0f, 1.1f, note, 0.6f);
  Fade(clip.samples, 0.002f, 0.3f);
  Normalise(clip.samples, 0.8f);
  return clip;
}

engine::SoundClip StingSound() {
  engine::SoundClip clip = Blank("sting", kStingSeconds);
  // Three falling steps and a flat low note: close, but not this time.
  const int fall[] = {67, 66, 65};
  for (int k = 0; k < 3; ++k) AddHorn(clip.samples, 0.22f * k, 0.18f, fall[k], 0.8f);
  // Its release would end at 1.51 s, so AddHorn cuts it at 1.5, where the fade has already brought
  // it down.
  AddHorn(clip.samples, 0.66f, 0.6f, 64, 0.8f);
  AddHorn(clip.samples, 0.66f, 0.6f, 52, 0.5f);
  Fade(clip.samples, 0.002f, 0.25f);
  Normalise(clip.samples, 0.7f);
  return clip;
}

std::size_t RaceClipFrames(const std::string& name) {
  // A new clip needs a row here with the constant its maker uses.
  const std::pair<const char*, float> lengths[] = {{"squeal", kSquealSeconds},   {"scrape", kScrapeSeconds},
                                                   {"roar", kRoarSeconds},       {"thump", kThumpSeconds},
                                                   {"beep", kBeepSeconds},       {"go", kGoSeconds},
                                                   {"fanfare", kFanfareSeconds}, {"sting", kStingSeconds}};
  for (const auto& [clip, seconds] : lengths)
    if (name == clip) return Frames(seconds);
  return 0;
}

}  // namespace content
