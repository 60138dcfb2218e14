#pragma once
// A sound as samples: mono floats from -1 to 1 at a sample rate. Clips are made in code.
//
// A clip may be deferred: its length is known at once, its samples are made the first time
// something needs them (Samples()), so a run whose sound nobody hears (headless, not recording)
// never synthesises them. A deferred clip's `samples` stays empty; read it through Samples().

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct SoundClip {
  // The samples of a deferred clip and how they are made, made once from any thread.
  struct Deferral {
    std::size_t frames = 0;
    std::function<std::vector<float>()> make;
    std::once_flag once;
    std::vector<float> samples;
  };

  SoundClip() = default;
  SoundClip(std::string clipName, int rate, std::vector<float> clipSamples)
      : name(std::move(clipName)), sampleRate(rate), samples(std::move(clipSamples)) {}

  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  std::shared_ptr<Deferral> deferred;  // none for a clip made at once

  // A clip of `frames` samples whose samples `make` gives on first need.
  static std::shared_ptr<SoundClip> Deferred(std::string name, int sampleRate, std::size_t frames,
                                             std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->deferred = std::make_shared<Deferral>();
    clip->deferred->frames = frames;
    clip->deferred->make = std::move(make);
    return clip;
  }

  std::size_t frames() const { return deferred ? deferred->frames : samples.size(); }
  float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.f; }
  // The samples, made now if they were deferred and not made yet.
  const std::vector<float>& Samples() const {
    if (!deferred) return samples;
    std::call_once(deferred->once, [d = deferred.get()] { d->samples = d->make(); });
    return deferred->samples;
  }
  bool made() const { return !deferred || !deferred->samples.empty() || deferred->frames == 0; }
};

}  // namespace engine
