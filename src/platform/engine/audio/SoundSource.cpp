/*
 * Forwards play, loop and stop requests to the current engine's audio, tagged with an id that ties
 * the voices to this source. The id is fetched on the first sound started; until then it is 0, and
 * stopping or asking whether it plays leaves the audio alone.
 */
#include "platform/engine/audio/SoundSource.h"

#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Engine.h"

namespace engine {

SoundSource::~SoundSource() {
  // TryCurrent, because a source may outlive the engine and Current would abort.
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

bool SoundSource::PlayOneShotAt(std::shared_ptr<const SoundClip> oneShot, const VoiceParams& params) {
  if (mute || !oneShot) return false;
  return Engine::Current().audio().PlayOneShot(oneShot, volume * params.volume, id(), params.pan,
                                               params.pitch);
}

VoiceParams SoundSource::Scaled(VoiceParams params) const {
  // A muted loop still starts, at volume 0, so a later SetLoop can make it heard after unmuting;
  // one-shots are refused instead.
  params.volume *= mute ? 0.f : volume;
  return params;
}

int SoundSource::StartLoop(std::shared_ptr<const SoundClip> loopClip, const VoiceParams& params) {
  if (!loopClip) return 0;
  return Engine::Current().audio().StartLoop(loopClip, Scaled(params), id());
}

void SoundSource::SetLoop(int loop, const VoiceParams& params) {
  if (loop) Engine::Current().audio().SetLoop(loop, Scaled(params));
}

void SoundSource::StopLoop(int loop) {
  if (loop) Engine::Current().audio().StopLoop(loop);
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
