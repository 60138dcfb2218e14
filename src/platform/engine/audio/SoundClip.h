#pragma once
// A sound as samples: mono floats from -1 to 1 at a sample rate. Clips are made in code.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

}  // namespace engine
