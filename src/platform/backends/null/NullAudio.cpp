#include "platform/backends/null/NullAudio.h"

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Engine.h"

namespace engine {

double NullAudio::Now() const {
  Engine* e = Engine::TryCurrent();
  return e ? e->clock().unscaledTime : 0.0;
}

bool NullAudio::StartVoice(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId) {
  double now = Now();
  played_.push_back({clip->name, volume, sourceId, now, now + clip->seconds(), false});
  return true;
}

int NullAudio::playingCount() const {
  int n = 0;
  double now = Now();
  for (const Played& p : played_) n += !p.stopped && now < p.endsAt;
  return n;
}

void NullAudio::StopSource(int sourceId) {
  for (Played& p : played_)
    if (p.source == sourceId) p.stopped = true;
}

bool NullAudio::IsSourcePlaying(int sourceId) const {
  double now = Now();
  for (const Played& p : played_)
    if (p.source == sourceId && !p.stopped && now < p.endsAt) return true;
  return false;
}

}  // namespace engine
