#pragma once
// Headless audio: no device, nothing heard, but every one-shot that would have played is
// recorded, so tests can check what the game played, when and how loud. A voice counts as
// playing for its clip's length of unscaled time.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/Audio.h"

namespace engine {

class NullAudio : public AudioState {
 public:
  struct Played {
    std::string clip;
    float volume = 1.f;
    int source = 0;
    double startedAt = 0.0;  // unscaled seconds
    double endsAt = 0.0;
    bool stopped = false;
  };

  const std::vector<Played>& played() const { return played_; }
  // Voices sounding now.
  int playingCount() const;
  void StopSource(int sourceId) override;
  bool IsSourcePlaying(int sourceId) const override;

 protected:
  bool StartVoice(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId) override;

 private:
  double Now() const;
  std::vector<Played> played_;
};

}  // namespace engine
