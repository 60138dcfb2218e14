/*
 * Mixes voices and two music slots into interleaved stereo floats. Callers change voices, volumes
 * and fades under lock_, and Render, holding the same lock throughout, applies them block by
 * block. A voice ramps from its last gains to the wanted ones over a block, and stopping is a ramp
 * to zero that then frees it. Effects and music are summed first and limited last.
 */
#include "platform/engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kBlock = 256;            // frames mixed at a time; ramps run over one block
constexpr float kDuckSeconds = 0.25f;  // how fast the music's ducking follows
constexpr float kKnee = 0.6f;          // the limiter leaves everything below this alone

float Clamp01(float v) {
  return std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
}

// Equal-power pan that keeps the centre at full volume on both sides.
void PanGains(const VoiceParams& p, float volume, float* left, float* right) {
  float pan = std::clamp(std::isfinite(p.pan) ? p.pan : 0.f, -1.f, 1.f);
  // Maps -1..1 onto 0..pi/2. In the centre both gains reach 1; at pan 0.5 the angle is about 1.18,
  // giving left 0.54 and right 1.31, which is held to 1.
  float angle = (pan + 1.f) * 0.785398163f;
  *left = volume * std::min(1.f, 1.41421356f * std::cos(angle));
  *right = volume * std::min(1.f, 1.41421356f * std::sin(angle));
}

// Bends peaks smoothly towards 1 with no jump at the knee: 0.5 stays 0.5, while 1.0 becomes 0.6 +
// 0.4 * tanh(1), about 0.90.
float SoftLimit(float x) {
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  float y = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
  return x < 0 ? -y : y;
}
}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100), voices_(kVoices) {
  scratch_.resize(kBlock * 2);
}

Mixer::Voice* Mixer::FreeVoice() {
  for (Voice& v : voices_)
    if (!v.active) return &v;
  return nullptr;
}

// The caller holds lock_. A stopping loop no longer matches, so its handle is dead from StopLoop
// on, even before the fade has run.
Mixer::Voice* Mixer::FindLoop(int handle) {
  if (handle <= 0) return nullptr;
  for (Voice& v : voices_)
    if (v.active && v.loop && !v.stopping && v.handle == handle) return &v;
  return nullptr;
}

bool Mixer::Play(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params, int sourceId) {
  // MixVoice relies on this: an empty clip has no s[0] to read, and a rate of 0 would never move
  // the position on.
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return false;
  std::lock_guard guard(lock_);
  Voice* v = FreeVoice();
  if (!v) return false;
  *v = Voice{clip, 0.0, params, 0.f, 0.f, 0, sourceId, true, false, false};
  // A one-shot starts at its full volume: its own attack is in the clip.
  PanGains(params, Clamp01(params.volume) * effectsVolume_, &v->left, &v->right);
  return true;
}

int Mixer::StartLoop(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params, int sourceId) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
  std::lock_guard guard(lock_);
  Voice* v = FreeVoice();
  if (!v) return 0;
  // A loop fades in from silence over its first block.
  *v = Voice{clip, 0.0, params, 0.f, 0.f, ++lastHandle_, sourceId, true, true, false};
  return v->handle;
}

bool Mixer::SetLoop(int handle, const VoiceParams& params) {
  std::lock_guard guard(lock_);
  Voice* v = FindLoop(handle);
  if (!v) return false;
  v->params = params;
  return true;
}

void Mixer::StopLoop(int handle) {
  std::lock_guard guard(lock_);
  if (Voice* v = FindLoop(handle)) v->stopping = true;
}

void Mixer::StopSource(int sourceId) {
  std::lock_guard guard(lock_);
  for (Voice& v : voices_)
    if (v.active && v.source == sourceId) v.stopping = true;
}

bool Mixer::IsSourcePlaying(int sourceId) const {
  std::lock_guard guard(lock_);
  for (const Voice& v : voices_)
    if (v.active && !v.stopping && v.source == sourceId) return true;
  return false;
}

int Mixer::voicesPlaying() const {
  std::lock_guard guard(lock_);
  int n = 0;
  for (const Voice& v : voices_) n += v.active && !v.stopping;
  return n;
}

void Mixer::SetMusic(std::shared_ptr<MusicStream> music, float fadeSeconds) {
  std::lock_guard guard(lock_);
  // At least one frame, so the step stays finite: a fade of 0 seconds gives a step of 1 and
  // switches within one frame.
  float frames = std::max(1.f, (std::isfinite(fadeSeconds) ? std::max(fadeSeconds, 0.f) : 0.f) * sampleRate_);
  // The playing stream moves to the fading slot; whatever was fading there is dropped.
  music_[1] = std::move(music_[0]);
  music_[1].target = 0.f;
  music_[1].step = 1.f / frames;
  music_[0] = MusicSlot{std::move(music), 0.f, 1.f, 1.f / frames};
}

bool Mixer::hasMusic() const {
  std::lock_guard guard(lock_);
  return music_[0].stream != nullptr;
}

void Mixer::SetEffectsVolume(float volume) {
  std::lock_guard guard(lock_);
  effectsVolume_ = Clamp01(volume);
}

void Mixer::SetMusicVolume(float volume) {
  std::lock_guard guard(lock_);
  musicVolume_ = Clamp01(volume);
}

void Mixer::SetMusicDuck(float gain) {
  std::lock_guard guard(lock_);
  duckTarget_ = Clamp01(gain);
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard guard(lock_);
  paused_ = paused;
}

void Mixer::Render(float* out, int frames) {
  std::lock_guard guard(lock_);
  // Returns before anything advances, so voice positions, ramps and music fades resume where they
  // stood.
  if (paused_) {
    std::fill(out, out + std::max(frames, 0) * 2, 0.f);
    return;
  }
  // scratch_ holds just kBlock stereo frames, so a longer request must be split: 600 frames become
  // 256, 256 and 88.
  for (int done = 0; done < frames; done += kBlock)
    RenderBlock(out + done * 2, std::min(kBlock, frames - done));
}

void Mixer::RenderBlock(float* out, int frames) {
  std::fill(out, out + frames * 2, 0.f);
  for (Voice& v : voices_)
    if (v.active) MixVoice(v, out, frames);
  MixMusic(out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = SoftLimit(out[i]);
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
  float toLeft = 0.f, toRight = 0.f;
  if (!v.stopping) PanGains(v.params, Clamp01(v.params.volume) * effectsVolume_, &toLeft, &toRight);
  // An equal share per frame avoids clicks: from 0 to 0.5 over 256 frames is about 0.002 each.
  float dl = (toLeft - v.left) / frames, dr = (toRight - v.right) / frames;
  float pitch = std::isfinite(v.params.pitch) ? std::clamp(v.params.pitch, 1.f / 16, 8.f) : 1.f;
  // Clip samples per output frame: a 22050 Hz clip in a 44100 Hz mix at pitch 1 steps by 0.5.
  double step = static_cast<double>(v.clip->sampleRate) / sampleRate_ * pitch;
  const std::vector<float>& s = v.clip->Samples();
  const double length = static_cast<double>(s.size());
  for (int f = 0; f < frames; ++f) {
    std::size_t i = static_cast<std::size_t>(v.position);
    // A loop blends its last sample into its first, so the turn is smooth; a one-shot holds its
    // last.
    std::size_t next = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
    float frac = static_cast<float>(v.position - static_cast<double>(i));
    float x = s[i] + (s[next] - s[i]) * frac;
    v.left += dl, v.right += dr;
    out[2 * f] += x * v.left;
    out[2 * f + 1] += x * v.right;
    v.position += step;
    if (v.position >= length) {
      if (!v.loop) {
        v.active = false;
        break;
      }
      // Keeps the part past the end so the timing stays even: 100.5 in a clip of 100 goes on at
      // 0.5. The remainder also covers a step longer than the clip.
      v.position = std::fmod(v.position, length);
    }
  }
  v.left = toLeft, v.right = toRight;
  if (v.stopping) v.active = false;  // faded to silence over this block
  if (!v.active) v.clip.reset();
}

void Mixer::MixMusic(float* out, int frames) {
  float duckStep = 1.f / (kDuckSeconds * sampleRate_);
  for (MusicSlot& slot : music_) {
    if (!slot.stream) continue;
    std::fill(scratch_.begin(), scratch_.begin() + frames * 2, 0.f);
    slot.stream->Render(scratch_.data(), frames, sampleRate_);
    // Each slot ramps its own copy from the same start, so both streams are ducked alike; duck_
    // itself moves once per block, after the last slot in use.
    float duck = duck_;
    for (int f = 0; f < frames; ++f) {
      slot.gain += std::clamp(slot.target - slot.gain, -slot.step, slot.step);
      duck += std::clamp(duckTarget_ - duck, -duckStep, duckStep);
      float g = slot.gain * musicVolume_ * duck;
      out[2 * f] += scratch_[2 * f] * g;
      out[2 * f + 1] += scratch_[2 * f + 1] * g;
    }
    if (&slot == &music_.back() || !music_[1].stream) duck_ = duck;
  }
  // With no music to ramp, the duck jumps to its target, and the next stream starts at that level.
  if (!music_[0].stream && !music_[1].stream) duck_ = duckTarget_;
  if (music_[1].stream && music_[1].gain <= 0.f) music_[1] = MusicSlot{};
}

}  // namespace engine
