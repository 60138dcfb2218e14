/*
 * Checks and clamps what the game asks of the sound, then leaves the playing to the installed back
 * end. AudioState turns unplayable clips away before its virtual StartVoice or StartLoopVoice
 * runs, so an override gets a clip with frames and a positive rate. The static Audio calls forward
 * to the current engine's audio.
 */
#include "platform/engine/audio/Audio.h"

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Engine.h"

namespace engine {

namespace {
bool Playable(const std::shared_ptr<const SoundClip>& clip) {
  return clip && clip->frames() > 0 && clip->sampleRate > 0;
}
}  // namespace

bool AudioState::PlayOneShot(const std::shared_ptr<const SoundClip>& clip, float volume, int sourceId,
                             float pan, float pitch) {
  if (silenced() || !Playable(clip)) return false;
  // The braces take pitch before pan, the reverse of this method's parameters.
  return StartVoice(clip, {Clamp01(volume), pitch, pan}, sourceId);
}

int AudioState::StartLoop(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                          int sourceId) {
  // Unlike for a one-shot, silence is no reason to refuse: the loop gets its voice and handle now.
  if (!Playable(clip)) return 0;
  return StartLoopVoice(clip, params, sourceId);
}

void AudioState::SetEffectsVolume(float volume) {
  effectsVolume_ = Clamp01(volume);
}

void AudioState::SetMusicVolume(float volume) {
  musicVolume_ = Clamp01(volume);
}

void Audio::SetPaused(bool paused) {
  Engine::Current().audio().SetPaused(paused);
}
bool Audio::IsPaused() {
  return Engine::Current().audio().paused();
}
void Audio::SetEffectsVolume(float volume) {
  Engine::Current().audio().SetEffectsVolume(volume);
}
void Audio::SetMusicVolume(float volume) {
  Engine::Current().audio().SetMusicVolume(volume);
}
float Audio::effectsVolume() {
  return Engine::Current().audio().effectsVolume();
}
float Audio::musicVolume() {
  return Engine::Current().audio().musicVolume();
}

}  // namespace engine
