/*
 * Level, filter, pitch and fade steps for sample buffers at kRate. BandPass keeps its state
 * between Step calls, so give each signal its own instance and feed it in sample order.
 */
#include "content/audio/SynthTools.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

void Normalise(std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  // A silent or empty clip leaves top at 0 and is not scaled, which avoids dividing by zero.
  if (top > 0)
    for (float& v : s) v *= peak / top;
}

float BandPass::Step(float in, float hz, float q) {
  // The cap of kRate / 6, 7350 Hz, holds f at 1 or below; larger values push this kind of filter
  // towards instability.
  float f = 2 * std::sin(3.14159265f * std::min(hz, kRate / 6.f) / kRate);
  low += f * band;
  float high = in - low - band / q;
  band += f * high;
  return band;
}

float MidiHz(int note) {
  return 440.f * std::pow(2.f, (note - 69) / 12.f);
}

void Fade(std::vector<float>& s, float inSeconds, float outSeconds) {
  auto n = static_cast<float>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i);
    // The + 1 keeps the divisors above zero when a fade length is 0.
    s[i] *= std::min({1.f, t / (inSeconds * kRate + 1), (n - t) / (outSeconds * kRate + 1)});
  }
}

}  // namespace content::synth
