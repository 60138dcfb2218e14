#pragma once
// Sound through SDL_mixer: every one-shot gets a mixer channel, so clips overlap. The pause is
// kept here as well as in the mixer, because the mixer loses a pause made before it ever ran and
// plays a channel started during a pause: while paused, no one-shot starts at all.

#include <memory>

#include "platform/engine/audio/Audio.h"

namespace engine::sdl {

class SdlAudio : public AudioState {
 public:
  // Opens the sound device, or the silent dummy device when there is none; none when even that
  // fails (the caller then keeps the engine's silent audio).
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;

  void SetPaused(bool paused) override;
  void StopSource(int sourceId) override;
  bool IsSourcePlaying(int sourceId) const override;
  bool usingDummyDevice() const;

 protected:
  bool StartVoice(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId) override;

 private:
  struct Impl;
  SdlAudio();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
