#pragma once
// Headless audio: no device, but every one-shot and loop the game starts is logged, so tests can
// check what the game played, when and how loud. A one-shot counts as playing for its clip's
// length of unscaled time; a loop until it is stopped.
//
// On request it also records: from StartRecording on, the whole mix (voices, loops, music, as
// the mixer of a device would make it) is rendered as the engine's unscaled clock advances, one
// frame's worth at the end of every frame. Outside a recording nothing is mixed, so headless
// races cost no mixing.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/MixedAudio.h"

namespace engine {

class NullAudio : public MixedAudio {
 public:
  struct Played {
    std::string clip;
    float volume = 1.f;
    int source = 0;
    double startedAt = 0.0;  // unscaled seconds
    double endsAt = 0.0;
    bool stopped = false;
    float pan = 0.f;
  };
  struct Loop {
    std::string clip;
    int handle = 0;
    int source = 0;
    VoiceParams params;  // the latest
    double startedAt = 0.0;
    bool stopped = false;
  };

  explicit NullAudio(int sampleRate = 44100) : MixedAudio(sampleRate) {}

  const std::vector<Played>& played() const { return played_; }
  const std::vector<Loop>& loops() const { return loops_; }
  // The loop of that handle, or none.
  const Loop* FindLoop(int handle) const;
  // One-shots sounding now.
  int playingCount() const;
  void SetLoop(int loop, const VoiceParams& params) override;
  void StopLoop(int loop) override;
  void StopSource(int sourceId) override;
  bool IsSourcePlaying(int sourceId) const override;

  // Starts a recording of the mix, from the engine's unscaled time now.
  void StartRecording();
  bool isRecording() const { return recording_; }
  // Interleaved stereo frames (left, right) at sampleRate(), so far.
  const std::vector<float>& recording() const { return recorded_; }
  int sampleRate() { return mixer().sampleRate(); }
  void EndFrame(double unscaledTime) override;

 protected:
  bool heard() const override { return recording_; }
  bool StartVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                  int sourceId) override;
  int StartLoopVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                     int sourceId) override;

 private:
  double Now() const;
  Loop* Find(int handle);
  std::vector<Played> played_;
  std::vector<Loop> loops_;
  bool recording_ = false;
  double recordingFrom_ = 0.0;
  std::vector<float> recorded_;
};

// Writes interleaved stereo floats as a 16-bit PCM WAV file; false (nothing half-written is
// kept) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& stereo, int sampleRate);

}  // namespace engine
