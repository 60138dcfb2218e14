#pragma once
// The game's sound, mixed in software: one-shot voices, looping voices whose volume, pitch and
// pan change while they play, and the music, crossfaded from one stream to the next. A back end
// pulls frames with Render from its device callback (SDL), or as game time passes (the null
// recorder). Every call takes one lock, held for the length of one call only, so the game's
// thread and the device's thread can both use it; nothing here starts a thread.
//
// Changes of volume and pan are ramped over the next block rendered, and a stopped loop fades out
// over a few milliseconds, so nothing clicks. The sum goes through a soft limiter.

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/audio/MusicStream.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/audio/VoiceParams.h"

namespace engine {

class Mixer {
 public:
  static constexpr int kVoices = 48;

  explicit Mixer(int sampleRate = 44100);

  int sampleRate() const { return sampleRate_; }

  // A one-shot: plays `clip` once. False when no voice is free or the clip is empty.
  bool Play(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params, int sourceId);
  // A looping voice: plays `clip` round and round until stopped. Returns its handle (> 0), or 0
  // when no voice is free or the clip is empty.
  int StartLoop(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params, int sourceId);
  // Changes a looping voice; false when the handle no longer plays.
  bool SetLoop(int handle, const VoiceParams& params);
  void StopLoop(int handle);
  // Stops every voice, one-shot or loop, of the source.
  void StopSource(int sourceId);
  bool IsSourcePlaying(int sourceId) const;
  int voicesPlaying() const;

  // Replaces the music: the new stream fades in over `fadeSeconds` while the old one fades out.
  // A null stream fades the music out.
  void SetMusic(std::shared_ptr<MusicStream> music, float fadeSeconds);
  bool hasMusic() const;

  // 0..1: everything but the music; the music; a gain on the music alone for ducking it under
  // loud moments (ramped over about a quarter of a second).
  void SetEffectsVolume(float volume);
  void SetMusicVolume(float volume);
  void SetMusicDuck(float gain);
  // While paused the output is silence and nothing advances.
  void SetPaused(bool paused);

  // Writes `frames` interleaved stereo frames (left, right) in -1..1.
  void Render(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const SoundClip> clip;
    double position = 0.0;  // in the clip's samples
    VoiceParams params;
    float left = 0.f, right = 0.f;  // gains now; they ramp to the params' over a block
    int handle = 0;                 // loops only
    int source = 0;
    bool active = false, loop = false, stopping = false;
  };
  struct MusicSlot {
    std::shared_ptr<MusicStream> stream;
    float gain = 0.f, target = 0.f, step = 0.f;  // gain moves by step per frame towards target
  };
  void RenderBlock(float* out, int frames);
  void MixVoice(Voice& v, float* out, int frames);
  void MixMusic(float* out, int frames);
  Voice* FreeVoice();
  Voice* FindLoop(int handle);

  mutable std::mutex lock_;
  int sampleRate_;
  std::vector<Voice> voices_;
  std::array<MusicSlot, 2> music_{};  // the playing stream, and the one fading out
  std::vector<float> scratch_;
  float effectsVolume_ = 1.f, musicVolume_ = 1.f;
  float duck_ = 1.f, duckTarget_ = 1.f;
  bool paused_ = false;
  int lastHandle_ = 0;
};

}  // namespace engine
