#include "platform/engine/audio/SoundSource.h"

#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Engine.h"

namespace engine {

SoundSource::~SoundSource() {
  if (Engine* e = Engine::TryCurrent(); e && id_) e->audio().StopSource(id_);
}

int SoundSource::id() {
  if (!id_) id_ = Engine::Current().audio().NewSourceId();
  return id_;
}

bool SoundSource::PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale) {
  if (mute || !oneShot) return false;
  return Engine::Current().audio().PlayOneShot(oneShot, volume * volumeScale, id());
}

void SoundSource::Stop() {
  if (id_) Engine::Current().audio().StopSource(id_);
}

bool SoundSource::isPlaying() const {
  return id_ && Engine::Current().audio().IsSourcePlaying(id_);
}

void SoundSource::OnDisabled() {
  Stop();
}

}  // namespace engine
