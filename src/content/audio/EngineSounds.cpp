#include "content/audio/EngineSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/audio/SynthTools.h"
#include "content/geometry/ContentRandom.h"

namespace content {

using namespace synth;

namespace {

struct EngineCharacter {
  int cylinders;
  float idleRpm, redlineRpm;
  int gears;
  float body;      // Hz: the exhaust's resonance, the colour of every firing pulse
  float rasp;      // 0..1: noise in each pulse
  float burble;    // 0..1: how unevenly the cylinders fire (a cross-plane eight's lope)
  float loudness;  // 0..1
};

// clang-format off
constexpr std::array<EngineCharacter, kEngineModels> kEngines = {{
    {4, 950, 6800, 5, 430, 0.30f, 0.04f, 0.70f},   // entry hatchback: a small four
    {4, 850, 6500, 5, 360, 0.20f, 0.05f, 0.75f},   // compact saloon: a smooth four
    {8, 650, 6200, 5, 210, 0.30f, 0.30f, 0.95f},   // muscle coupe: a lumpy big-block eight
    {4, 900, 7400, 6, 520, 0.45f, 0.06f, 0.80f},   // hot hatch: a raspy tuned four
    {6, 800, 7200, 6, 330, 0.25f, 0.05f, 0.82f},   // sports coupe: a straight six
    {12, 700, 7000, 6, 300, 0.20f, 0.03f, 0.88f},  // grand tourer: a silky twelve
    {6, 900, 8200, 6, 450, 0.40f, 0.08f, 0.84f},   // roadster: a flat six
    {8, 850, 8600, 6, 340, 0.45f, 0.06f, 0.92f},   // GT racer: a flat-plane eight
    {10, 850, 8800, 7, 380, 0.40f, 0.06f, 0.95f},  // supercar: a ten
    {12, 750, 9000, 7, 260, 0.35f, 0.10f, 1.00f},  // hypercar: a big twelve
}};
// clang-format on

constexpr float kNominalRpm = 3000.f;
constexpr int kCycles = 12;  // engine cycles (two turns each) in the loop

const EngineCharacter& Character(int carId) {
  return kEngines[static_cast<std::size_t>(std::clamp(carId, 0, kEngineModels - 1))];
}

// Samples of one engine cycle at the nominal revs, a whole number so the loop closes.
int CycleSamples() {
  return static_cast<int>(std::lround(kRate * 120.f / kNominalRpm));
}

}  // namespace

game::EngineVoice EngineVoiceFor(int carId) {
  const EngineCharacter& c = Character(carId);
  game::EngineVoice v;
  v.clipRpm = kRate * 120.f / static_cast<float>(CycleSamples());
  v.idleRpm = c.idleRpm;
  v.redlineRpm = c.redlineRpm;
  v.gears = c.gears;
  v.loudness = c.loudness;
  return v;
}

engine::SoundClip EngineSound(int carId) {
  const EngineCharacter& c = Character(carId);
  engine::SoundClip clip{"engine" + std::to_string(std::clamp(carId, 0, kEngineModels - 1)), kRate, {}};
  const int cycle = CycleSamples(), n = cycle * kCycles;
  const float firing = static_cast<float>(cycle) / c.cylinders;  // samples between firings
  const float fireHz = kRate / firing;
  ContentRandom rng(static_cast<std::uint32_t>(101 + carId));
  std::array<float, 12> strength{};
  for (int k = 0; k < c.cylinders; ++k)
    strength[static_cast<std::size_t>(k)] = 1.f + c.burble * rng.Range(-1.f, 1.f);
  clip.samples.assign(static_cast<std::size_t>(n), 0.f);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // The fundamental of the firings and, for an uneven engine, the lope at half of it.
    float x = 0.45f * std::sin(kTwoPi * fireHz * t) + 0.5f * c.burble * std::sin(kTwoPi * fireHz * 0.5f * t);
    // The pulses of the firings that still ring here (the loop wraps round).
    for (int back = 0; back < 4; ++back) {
      float k = std::floor(i / firing) - back;
      float since = (static_cast<float>(i) - k * firing) / kRate;
      int cylinder =
          static_cast<int>(std::fmod(k + 10.f * c.cylinders * kCycles, static_cast<float>(c.cylinders)));
      float a = strength[static_cast<std::size_t>(cylinder)];
      float ring = std::exp(-since / 0.0045f);
      x += a * ring * (std::sin(kTwoPi * c.body * since) + c.rasp * rng.Range(-1.f, 1.f));
    }
    clip.samples[static_cast<std::size_t>(i)] = x;
  }
  // Soften the top so the revs, raising every partial, do not turn it into a whistle.
  float low = 0.f, a = 1.f - std::exp(-kTwoPi * c.body * 3.f / kRate);
  FilterLoop(clip.samples, [&](float v) { return low += a * (v - low); });
  Normalise(clip.samples, 0.8f);
  return clip;
}

std::size_t EngineSoundFrames() {
  return static_cast<std::size_t>(CycleSamples() * kCycles);
}

}  // namespace content
