#pragma once
// Sound through SDL_mixer: the game's own Mixer (one-shots, loops, music) is pulled from the
// mixer's music hook, SDL's audio callback, so no thread of ours runs and SDL_mixer's plain API
// is all that is used. The pause is kept in the Mixer: while paused the hook writes silence, and
// no one-shot starts at all.

#include <memory>

#include "platform/engine/audio/MixedAudio.h"

namespace engine::sdl {

class SdlAudio : public MixedAudio {
 public:
  // Opens the sound device, or the silent dummy device when there is none; none when even that
  // fails (the caller then keeps the engine's silent audio).
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;

  bool usingDummyDevice() const { return dummy_; }
  // Seconds spent in the hook so far, and seconds of sound it made: the cost of the mixing.
  double callbackSeconds() const;
  double renderedSeconds() const;

 private:
  struct Hook;
  SdlAudio(int frequency, int channels, bool dummy);
  std::unique_ptr<Hook> hook_;
  bool dummy_ = false;
};

}  // namespace engine::sdl
