#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;
}

struct SdlAudio::Impl {
  struct Converted {
    std::shared_ptr<const SoundClip> clip;  // kept, so the address is not reused
    std::vector<Sint16> samples;
    Mix_Chunk* chunk = nullptr;
  };
  int frequency = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  bool dummy = false;
  std::map<const SoundClip*, Converted> chunks;
  int owner[kChannels] = {};  // source id per mixer channel

  Mix_Chunk* ChunkFor(const std::shared_ptr<const SoundClip>& clip) {
    auto [it, fresh] = chunks.try_emplace(clip.get());
    Converted& c = it->second;
    if (!fresh) return c.chunk;
    c.clip = clip;
    // Resample the mono clip to the device rate and copy it to every channel.
    double ratio = static_cast<double>(clip->sampleRate) / frequency;
    std::size_t frames = static_cast<std::size_t>(clip->samples.size() / ratio);
    c.samples.resize(frames * channels);
    for (std::size_t f = 0; f < frames; ++f) {
      double at = f * ratio;
      std::size_t i = static_cast<std::size_t>(at);
      float a = clip->samples[std::min(i, clip->samples.size() - 1)];
      float b = clip->samples[std::min(i + 1, clip->samples.size() - 1)];
      float v = std::clamp(a + (b - a) * static_cast<float>(at - i), -1.f, 1.f);
      for (int ch = 0; ch < channels; ++ch)
        c.samples[f * channels + ch] = static_cast<Sint16>(std::lround(v * 32767.f));
    }
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                static_cast<Uint32>(c.samples.size() * sizeof(Sint16)));
    return c.chunk;
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  auto tryOpen = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  if (!tryOpen()) {
    Log::Info(std::string("No sound device (") + SDL_GetError() + "): playing silently");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!tryOpen()) return nullptr;
    a->impl_->dummy = true;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS) {
    // Our chunks are 16-bit: reopen insisting on it would change nothing here, so stay silent.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  a->impl_->frequency = freq;
  a->impl_->channels = channels;
  Mix_AllocateChannels(kChannels);
  return a;
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : impl_->chunks) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::usingDummyDevice() const {
  return impl_->dummy;
}

void SdlAudio::SetPaused(bool paused) {
  AudioState::SetPaused(paused);
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool SdlAudio::StartVoice(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId) {
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 || channel >= kChannels) return false;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  impl_->owner[channel] = sourceId;
  return true;
}

void SdlAudio::StopSource(int sourceId) {
  for (int ch = 0; ch < kChannels; ++ch)
    if (impl_->owner[ch] == sourceId && Mix_Playing(ch)) {
      Mix_HaltChannel(ch);
      impl_->owner[ch] = 0;
    }
}

bool SdlAudio::IsSourcePlaying(int sourceId) const {
  for (int ch = 0; ch < kChannels; ++ch)
    if (impl_->owner[ch] == sourceId && Mix_Playing(ch)) return true;
  return false;
}

}  // namespace engine::sdl
