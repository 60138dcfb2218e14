/*
 * Each clip is built one sample at a time: decaying or sweeping sines are mixed with seeded noise,
 * and Normalise then scales the sum. The layers' own gains therefore set only their balance, not
 * the final loudness. Fixed seeds give the same samples on each call.
 */
#include "content/audio/Sounds.h"

#include <algorithm>
#include <cmath>

#include "content/audio/SynthTools.h"
#include "content/geometry/ContentRandom.h"

namespace content {

using namespace synth;

engine::SoundClip ClickSound() {
  engine::SoundClip clip{"click", kRate, {}};
  // Integer arithmetic: 44100 * 45 / 1000 truncates to 1984 samples, about 45 ms.
  int n = kRate * 45 / 1000;
  ContentRandom rng(21);
  clip.samples.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float tick = std::sin(kTwoPi * 1850.f * t) * std::exp(-t / 0.006f);
    float body = 0.6f * std::sin(kTwoPi * 620.f * t) * std::exp(-t / 0.012f);
    float snap = 0.5f * rng.Range(-1.f, 1.f) * std::exp(-t / 0.0015f);
    clip.samples[static_cast<std::size_t>(i)] = tick + body + snap;
  }
  Normalise(clip.samples, 0.8f);
  return clip;
}

engine::SoundClip NosSound() {
  engine::SoundClip clip{"nos", kRate, {}};
  const float seconds = 1.6f;
  int n = static_cast<int>(kRate * seconds);
  ContentRandom rng(33);
  BandPass air, hiss;
  float phase = 0;
  clip.samples.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate, u = t / seconds;
    // Air rushing through a tube: noise whose pitch climbs, and a turbo whine climbing under it.
    float sweep = 350.f * std::pow(10.f, u);  // 350 Hz to 3.5 kHz
    float noise = rng.Range(-1.f, 1.f);
    float whoosh = air.Step(noise, sweep, 2.5f) + 0.35f * hiss.Step(noise, sweep * 2.2f, 1.2f);
    // The whine climbs from 140 to 460 Hz, so its phase is summed step by step; sin(2 pi * hz * t)
    // with a moving hz would sweep too far.
    phase += kTwoPi * (140.f + 320.f * u * u) / kRate;
    float whine = 0.12f * (std::sin(phase) + 0.4f * std::sin(2 * phase));
    // An 80 ms attack and a half-second release bring both ends down to about zero, so the clip
    // neither starts nor stops with a click.
    float envelope = std::min(1.f, t / 0.08f) * std::min(1.f, (seconds - t) / 0.5f) * (0.6f + 0.4f * u);
    clip.samples[static_cast<std::size_t>(i)] = (whoosh + whine) * envelope;
  }
  Normalise(clip.samples, 0.85f);
  return clip;
}

std::vector<engine::SoundClip> AllSounds() {
  return {ClickSound(), NosSound()};
}

}  // namespace content
