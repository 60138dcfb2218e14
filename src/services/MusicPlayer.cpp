/*
 * Each frame picks the song for the active scene and hands it to the audio system only when the
 * choice has changed.
 */
#include "services/MusicPlayer.h"

#include "platform/engine/audio/Sequencer.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/core/SurvivorSingleton.h"

namespace game {

void MusicPlayer::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

void MusicPlayer::OnFrame() {
  const auto& wanted = engine::Scenes::ActiveIndex() == 0 ? menuSong : raceSong;
  // Compares pointers, not contents, so going from one race scene to another leaves the song
  // running.
  if (wanted == playing_) return;
  playing_ = wanted;
  engine::Engine::Current().audio().PlayMusic(wanted ? std::make_shared<engine::Sequencer>(wanted) : nullptr,
                                              fadeSeconds);
}

}  // namespace game
