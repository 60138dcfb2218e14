#pragma once
// The audio the game hears: one-shot voices and looping voices started by sound sources, the
// music, the volumes, and the global pause. While paused, nothing is heard and no new one-shot
// starts (a request is refused, not queued); loops keep their place and are heard again after.

#include <memory>
#include <string>

#include "platform/engine/audio/MusicStream.h"
#include "platform/engine/audio/VoiceParams.h"

namespace engine {

struct SoundClip;

// State kept by the engine. The base plays nothing (no device); an audio back end subclasses it
// (usually through MixedAudio) and is installed with Engine::SetAudio.
class AudioState {
 public:
  virtual ~AudioState() = default;
  bool paused() const { return paused_; }
  virtual void SetPaused(bool paused) { paused_ = paused; }
  // The game is not in front of the player (focus lost, hidden, in the background): everything is
  // silent as while paused, and heard again on the return. Kept apart from the pause, which the
  // sound switch and the adverts own. The engine sets it every frame from the input's focus.
  bool inBackground() const { return inBackground_; }
  virtual void SetInBackground(bool inBackground) { inBackground_ = inBackground; }
  // Whether nothing is heard now: paused or in the background.
  bool silenced() const { return paused_ || inBackground_; }

  // Starts `clip` once at `volume` (0..1) for the source `sourceId`, overlapping whatever plays,
  // at `pan` and `pitch` (VoiceParams). Returns false when nothing started: paused, no clip, or
  // no free voice.
  bool PlayOneShot(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId, float pan = 0.f,
                   float pitch = 1.f);
  // Starts `clip` looping for `sourceId`; returns a handle for SetLoop and StopLoop, or 0 when
  // none started (no clip, no free voice, no device). A loop may start while paused: it is
  // heard once the pause ends.
  int StartLoop(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params, int sourceId);
  // Changes a loop's volume, pitch and pan; a handle that has stopped is ignored.
  virtual void SetLoop(int loop, const VoiceParams& params) { (void)loop, (void)params; }
  virtual void StopLoop(int loop) { (void)loop; }
  // Stops every voice started for `sourceId`, loops included.
  virtual void StopSource(int sourceId) { (void)sourceId; }
  // Whether a voice of `sourceId` is still sounding.
  virtual bool IsSourcePlaying(int sourceId) const {
    (void)sourceId;
    return false;
  }
  // A fresh id for a sound source.
  int NewSourceId() { return ++lastSourceId_; }

  // Volumes 0..1: the effects (everything the sources play) and the music.
  float effectsVolume() const { return effectsVolume_; }
  float musicVolume() const { return musicVolume_; }
  virtual void SetEffectsVolume(float volume);
  virtual void SetMusicVolume(float volume);
  // Replaces the music, crossfading over `fadeSeconds`; null fades it out.
  virtual void PlayMusic(std::shared_ptr<MusicStream> music, float fadeSeconds) {
    (void)music, (void)fadeSeconds;
  }
  // A gain 0..1 on the music alone, for keeping it under loud moments of a race.
  virtual void SetMusicDuck(float gain) { (void)gain; }
  // Called by the engine at the end of every frame with its unscaled clock.
  virtual void EndFrame(double unscaledTime) { (void)unscaledTime; }

 protected:
  // Starts one voice; the base has no device and starts nothing.
  virtual bool StartVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                          int sourceId) {
    (void)clip, (void)params, (void)sourceId;
    return false;
  }
  virtual int StartLoopVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                             int sourceId) {
    (void)clip, (void)params, (void)sourceId;
    return 0;
  }

 private:
  bool paused_ = false, inBackground_ = false;
  int lastSourceId_ = 0;
  float effectsVolume_ = 1.f, musicVolume_ = 1.f;
};

class Audio {
 public:
  static void SetPaused(bool paused);
  static bool IsPaused();
  // The settings' volumes, 0..1.
  static void SetEffectsVolume(float volume);
  static void SetMusicVolume(float volume);
  static float effectsVolume();
  static float musicVolume();
};

}  // namespace engine
