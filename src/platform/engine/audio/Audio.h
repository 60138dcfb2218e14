#pragma once
// The audio the game hears: one-shot voices started by sound sources, and the global pause.
// While paused, nothing is heard and no new one-shot starts (a request is refused, not queued).

#include <memory>
#include <string>

namespace engine {

struct SoundClip;

// State kept by the engine. The base plays nothing (no device); an audio back end subclasses it
// and is installed with Engine::SetAudio.
class AudioState {
 public:
  virtual ~AudioState() = default;
  bool paused() const { return paused_; }
  virtual void SetPaused(bool paused) { paused_ = paused; }

  // Starts `clip` once at `volume` (0..1) for the source `sourceId`, overlapping whatever plays.
  // Returns false when nothing started: paused, no clip, or no free voice.
  bool PlayOneShot(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId);
  // Stops every voice started for `sourceId`.
  virtual void StopSource(int sourceId) { (void)sourceId; }
  // Whether a voice of `sourceId` is still sounding.
  virtual bool IsSourcePlaying(int sourceId) const {
    (void)sourceId;
    return false;
  }
  // A fresh id for a sound source.
  int NewSourceId() { return ++lastSourceId_; }

 protected:
  // Starts one voice; the base has no device and starts nothing.
  virtual bool StartVoice(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId) {
    (void)clip, (void)volume, (void)sourceId;
    return false;
  }

 private:
  bool paused_ = false;
  int lastSourceId_ = 0;
};

class Audio {
 public:
  static void SetPaused(bool paused);
  static bool IsPaused();
};

}  // namespace engine
