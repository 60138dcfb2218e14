/*
 * Feeds the engine's Mixer to SDL_mixer through its music hook. Open settles on a device and its
 * real format, then the constructor installs the hook; from there SDL's audio thread calls Fill,
 * which renders floats and converts them to 16-bit samples. The Hook object is shared between the
 * threads, with atomic counters for the cost figures, and must stay alive until the destructor has
 * removed the callback.
 */
#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/core/Log.h"

namespace engine::sdl {

// What the device's thread needs: the mixer, a buffer, and the cost counters.
struct SdlAudio::Hook {
  Mixer* mixer = nullptr;
  int channels = 2, rate = 44100;
  std::vector<float> stereo;
  std::atomic<long long> nanoseconds{0}, frames{0};

  void Fill(Sint16* out, int samples) {
    auto began = std::chrono::steady_clock::now();
    // `samples` counts values over all channels, so 2048 of them in stereo are 1024 frames.
    int count = samples / channels;
    // The buffer only grows, so callbacks of a steady size allocate once.
    if (static_cast<int>(stereo.size()) < count * 2) stereo.resize(static_cast<std::size_t>(count) * 2);
    mixer->Render(stereo.data(), count);
    for (int f = 0; f < count; ++f) {
      float l = stereo[2 * f], r = stereo[2 * f + 1];
      // Mono gets the average of both sides; with more than two channels, those after the first
      // two are silent.
      if (channels == 1) {
        out[f] = ToS16((l + r) * 0.5f);
        continue;
      }
      out[f * channels] = ToS16(l);
      out[f * channels + 1] = ToS16(r);
      for (int c = 2; c < channels; ++c) out[f * channels + c] = 0;
    }
    frames += count;
    nanoseconds +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began)
            .count();
  }
  static Sint16 ToS16(float v) {
    // Clamping before scaling keeps loud mixes from wrapping round: 1.5 becomes 32767 and -1.5
    // becomes -32767.
    return static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
  }
  static void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<Hook*>(self)->Fill(reinterpret_cast<Sint16*>(stream),
                                   bytes / static_cast<int>(sizeof(Sint16)));
  }
};

SdlAudio::SdlAudio(int frequency, int channels, bool dummy)
    : MixedAudio(frequency), hook_(std::make_unique<Hook>()), dummy_(dummy) {
  hook_->mixer = &mixer();
  hook_->channels = channels;
  hook_->rate = frequency;
  // Installed last, because the audio thread may call the hook at once and reads the fields set
  // above.
  Mix_HookMusic(&Hook::Callback, hook_.get());
}

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  auto tryOpen = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Undoes the successful init, so a failed try leaves the subsystem count balanced for the next
    // one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  bool dummy = false;
  if (!tryOpen()) {
    Log::Info(std::string("No sound device (") + SDL_GetError() + "): playing silently");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!tryOpen()) return nullptr;
    dummy = true;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other values than those asked for; the mixer has to run at its
  // real rate.
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1 || freq <= 0) {
    // The hook writes 16-bit frames; another format would be noise, so stay silent.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlAudio>(new SdlAudio(freq, channels, dummy));
}

SdlAudio::~SdlAudio() {
  Mix_HookMusic(nullptr, nullptr);  // waits for a running callback to return
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudio::callbackSeconds() const {
  return static_cast<double>(hook_->nanoseconds.load()) * 1e-9;
}

double SdlAudio::renderedSeconds() const {
  return static_cast<double>(hook_->frames.load()) / hook_->rate;
}

}  // namespace engine::sdl
