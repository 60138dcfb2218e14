#include "platform/engine/audio/Audio.h"

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Engine.h"

namespace engine {

bool AudioState::PlayOneShot(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId) {
  if (paused_ || !clip || clip->samples.empty() || clip->sampleRate <= 0) return false;
  return StartVoice(clip, Clamp01(volume), sourceId);
}

void Audio::SetPaused(bool paused) {
  Engine::Current().audio().SetPaused(paused);
}
bool Audio::IsPaused() {
  return Engine::Current().audio().paused();
}

}  // namespace engine
