#pragma once
// Audio state that plays through the software Mixer: every voice, loop and the music go to it,
// and a back end only moves its frames to a device (SdlAudio) or into a recording (NullAudio).

#include "platform/engine/audio/Audio.h"
#include "platform/engine/audio/Mixer.h"

namespace engine {

class MixedAudio : public AudioState {
 public:
  explicit MixedAudio(int sampleRate = 44100) : mixer_(sampleRate) {}

  void SetPaused(bool paused) override;
  void SetInBackground(bool inBackground) override;
  void SetLoop(int loop, const VoiceParams& params) override;
  void StopLoop(int loop) override;
  void StopSource(int sourceId) override;
  bool IsSourcePlaying(int sourceId) const override;
  void SetEffectsVolume(float volume) override;
  void SetMusicVolume(float volume) override;
  void PlayMusic(std::shared_ptr<MusicStream> music, float fadeSeconds) override;
  void SetMusicDuck(float gain) override;

  Mixer& mixer() { return mixer_; }

 protected:
  // Whether what the mixer plays is heard or kept: a clip that goes to it is made at once then
  // (not on the device's thread); otherwise a deferred clip is made when first mixed.
  virtual bool heard() const { return true; }
  bool StartVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                  int sourceId) override;
  int StartLoopVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                     int sourceId) override;

 private:
  Mixer mixer_;
};

}  // namespace engine
