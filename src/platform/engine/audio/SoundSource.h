#pragma once
// Plays sound clips from a scene object. One-shots overlap: a second PlayOneShot does not cut
// the first. Loops play until stopped and take a new volume, pitch and pan whenever asked (an
// engine following its revs). Stop ends everything this source started, loops included.

#include <memory>

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/audio/VoiceParams.h"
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
  // A one-shot placed between the speakers and played faster or slower.
  bool PlayOneShotAt(std::shared_ptr<const SoundClip> oneShot, const VoiceParams& params);
  // Starts `loopClip` looping; the handle goes to SetLoop and StopLoop (0: none started). The
  // source's volume and mute apply to every change.
  int StartLoop(std::shared_ptr<const SoundClip> loopClip, const VoiceParams& params);
  void SetLoop(int loop, const VoiceParams& params);
  void StopLoop(int loop);
  void Stop();
  bool isPlaying() const;

 protected:
  void OnDisabled() override;

 private:
  int id();
  VoiceParams Scaled(VoiceParams params) const;
  int id_ = 0;
};

}  // namespace engine
