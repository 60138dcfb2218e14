/*
 * Passes each request on to the mixer. The base class's state is changed first and read back
 * afterwards, so the mixer receives the clamped volumes, and a single pause flag made from both
 * the pause and the background state.
 */
#include "platform/engine/audio/MixedAudio.h"

namespace engine {

void MixedAudio::SetPaused(bool paused) {
  AudioState::SetPaused(paused);
  // Ending the pause while the game is in the background leaves the mixer silent.
  mixer_.SetPaused(silenced());
}

void MixedAudio::SetInBackground(bool inBackground) {
  // The engine calls this every frame, so an unchanged state returns before the mixer's lock is
  // taken.
  if (inBackground == this->inBackground()) return;
  AudioState::SetInBackground(inBackground);
  mixer_.SetPaused(silenced());
}

bool MixedAudio::StartVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                            int sourceId) {
  clip->Samples();  // made here, not on the device's thread
  return mixer_.Play(clip, params, sourceId);
}

int MixedAudio::StartLoopVoice(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params,
                               int sourceId) {
  // When nothing is heard, making the samples can wait until MixVoice asks for them.
  if (heard()) clip->Samples();
  return mixer_.StartLoop(clip, params, sourceId);
}

void MixedAudio::SetLoop(int loop, const VoiceParams& params) {
  mixer_.SetLoop(loop, params);
}

void MixedAudio::StopLoop(int loop) {
  mixer_.StopLoop(loop);
}

void MixedAudio::StopSource(int sourceId) {
  mixer_.StopSource(sourceId);
}

bool MixedAudio::IsSourcePlaying(int sourceId) const {
  return mixer_.IsSourcePlaying(sourceId);
}

void MixedAudio::SetEffectsVolume(float volume) {
  AudioState::SetEffectsVolume(volume);
  mixer_.SetEffectsVolume(effectsVolume());
}

void MixedAudio::SetMusicVolume(float volume) {
  AudioState::SetMusicVolume(volume);
  mixer_.SetMusicVolume(musicVolume());
}

void MixedAudio::PlayMusic(std::shared_ptr<MusicStream> music, float fadeSeconds) {
  mixer_.SetMusic(std::move(music), fadeSeconds);
}

void MixedAudio::SetMusicDuck(float gain) {
  mixer_.SetMusicDuck(gain);
}

}  // namespace engine
