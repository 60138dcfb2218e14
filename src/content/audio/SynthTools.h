#pragma once
// Small helpers the synthesised clips share: scaling to a peak, filters that can run over a loop
// twice so the loop's end flows into its start, and notes by MIDI number.

#include <vector>

namespace content::synth {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;

// Scales the clip so its loudest sample is `peak`.
void Normalise(std::vector<float>& s, float peak);
// A resonant band-pass (state-variable) filter, retuned every sample.
struct BandPass {
  float low = 0, band = 0;
  float Step(float in, float hz, float q);
};
// Runs `filter(sample)` over the clip twice and keeps the second pass, so a looping clip has no
// seam where the filter's state would restart.
template <class Filter>
void FilterLoop(std::vector<float>& s, Filter filter) {
  std::vector<float> copy = s;
  for (float v : copy) filter(v);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = filter(copy[i]);
}
float MidiHz(int note);
// Fades in and out over `seconds` at the clip's ends (for one-shots).
void Fade(std::vector<float>& s, float inSeconds, float outSeconds);

}  // namespace content::synth
