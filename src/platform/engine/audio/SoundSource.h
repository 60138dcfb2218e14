#pragma once
// Plays sound clips from a scene object. One-shots overlap: a second PlayOneShot does not cut
// the first. Stop ends everything this source started.

#include <memory>

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Component.h"

namespace engine {

class SoundSource : public Component {
 public:
  SoundSource() = default;
  SoundSource(const SoundSource& o) : Component(o), clip(o.clip), volume(o.volume), mute(o.mute) {}
  ~SoundSource() override;

  std::shared_ptr<const SoundClip> clip;  // what Play plays
  float volume = 1.f;
  bool mute = false;

  // Starts `clip` once at volume * volumeScale. Nothing starts while the audio is paused or
  // the source is muted; returns whether it started.
  bool PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale = 1.f);
  bool Play() { return PlayOneShot(clip); }
  void Stop();
  bool isPlaying() const;

 protected:
  void OnDisabled() override;

 private:
  int id();
  int id_ = 0;
};

}  // namespace engine
