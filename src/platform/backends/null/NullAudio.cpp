/*
 * Keeps a log of one-shots and a log of loops, stamped with the engine's unscaled time, and
 * answers what is playing from those logs rather than from a device. Starting, changing and
 * stopping sounds also goes through MixedAudio, so its mixer can render them while a recording
 * runs. EndFrame then extends the recorded buffer up to the time it is given. WriteWav stands
 * apart and turns such a buffer into a file.
 */
#include "platform/backends/null/NullAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Engine.h"

namespace engine {

double NullAudio::Now() const {
  Engine* e = Engine::TryCurrent();
  return e ? e->clock().unscaledTime : 0.0;
}

bool NullAudio::StartVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                           int sourceId) {
  // Outside a recording the base is not called, so a one-shot is logged without a mixer voice.
  // During one, a one-shot the base refuses is not logged either.
  if (recording_ && !MixedAudio::StartVoice(clip, params, sourceId)) return false;
  double now = Now();
  // Pitch shortens or stretches the sounding time: a 2 second clip at pitch 2 ends after 1 second.
  // The clamp keeps the divisor above zero, so pitch 0 counts as 1/16 and gives 32 seconds.
  played_.push_back({clip->name, params.volume, sourceId, now,
                     now + clip->seconds() / std::clamp(params.pitch, 1.f / 16, 8.f), false, params.pan});
  return true;
}

int NullAudio::StartLoopVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                              int sourceId) {
  int handle = MixedAudio::StartLoopVoice(clip, params, sourceId);
  // A zero handle means no loop was started, so nothing is logged.
  if (handle) loops_.push_back({clip->name, handle, sourceId, params, Now(), false});
  return handle;
}

// Skips stopped loops, so a late SetLoop leaves their last parameters in the log; FindLoop still
// returns them.
NullAudio::Loop* NullAudio::Find(int handle) {
  for (Loop& l : loops_)
    if (l.handle == handle && !l.stopped) return &l;
  return nullptr;
}

const NullAudio::Loop* NullAudio::FindLoop(int handle) const {
  for (const Loop& l : loops_)
    if (l.handle == handle) return &l;
  return nullptr;
}

void NullAudio::SetLoop(int loop, const VoiceParams& params) {
  MixedAudio::SetLoop(loop, params);
  if (Loop* l = Find(loop)) l->params = params;
}

void NullAudio::StopLoop(int loop) {
  MixedAudio::StopLoop(loop);
  if (Loop* l = Find(loop)) l->stopped = true;
}

int NullAudio::playingCount() const {
  int n = 0;
  double now = Now();
  for (const Played& p : played_) n += !p.stopped && now < p.endsAt;
  return n;
}

void NullAudio::StopSource(int sourceId) {
  MixedAudio::StopSource(sourceId);
  for (Played& p : played_)
    if (p.source == sourceId) p.stopped = true;
  for (Loop& l : loops_)
    if (l.source == sourceId) l.stopped = true;
}

bool NullAudio::IsSourcePlaying(int sourceId) const {
  double now = Now();
  for (const Played& p : played_)
    if (p.source == sourceId && !p.stopped && now < p.endsAt) return true;
  for (const Loop& l : loops_)
    if (l.source == sourceId && !l.stopped) return true;
  return false;
}

void NullAudio::StartRecording() {
  recording_ = true;
  recordingFrom_ = Now();
  recorded_.clear();
}

void NullAudio::EndFrame(double unscaledTime) {
  if (!recording_) return;
  // The total is counted from the recording's start, not added up per frame, so rounding errors do
  // not build up. At 44100 Hz, 0.5 seconds in wants 22050 frames; with 21315 held, 735 are
  // rendered.
  auto want = static_cast<std::size_t>(std::llround((unscaledTime - recordingFrom_) * sampleRate()));
  std::size_t have = recorded_.size() / 2;
  if (want <= have) return;
  recorded_.resize(want * 2);
  mixer().Render(recorded_.data() + have * 2, static_cast<int>(want - have));
}

namespace {
// Writes the low byte first, as WAV needs, whatever the host's byte order.
void Put(std::FILE* f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& stereo, int sampleRate) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(stereo.size() * 2, 0x7fffffffu));
  std::fputs("RIFF", f);
  // The RIFF size leaves out its own 8-byte header: 36 more header bytes, then the samples.
  Put(f, 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", f);
  Put(f, 16, 4), Put(f, 1, 2), Put(f, 2, 2);
  Put(f, static_cast<std::uint32_t>(sampleRate), 4), Put(f, static_cast<std::uint32_t>(sampleRate) * 4, 4);
  Put(f, 4, 2), Put(f, 16, 2);
  std::fputs("data", f);
  Put(f, dataBytes, 4);
  for (std::size_t i = 0; i < dataBytes / 2; ++i) {
    float v = std::clamp(stereo[i], -1.f, 1.f);
    Put(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.f))), 2);
  }
  bool ok = std::ferror(f) == 0;
  // Closing flushes buffered bytes, so a write error may show only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace engine
