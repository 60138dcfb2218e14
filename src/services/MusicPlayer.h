#pragma once
// Plays the music: the menu's piece in the menu scene, the race's piece in every race scene. A
// change of scene crossfades from one to the other; a race restarted keeps its music going. One
// player lives for the whole run (a copy brought by a later load destroys itself). The sound
// switch's global pause silences the music with everything else, and the music volume and the
// race's ducking apply on top.

#include <memory>

#include "platform/engine/audio/Song.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace game {

class MusicPlayer : public engine::Component {
 public:
  static inline engine::Ref<MusicPlayer> instance;

  std::shared_ptr<const engine::Song> menuSong, raceSong;
  float fadeSeconds = 1.5f;

  // The piece playing now (none before the first frame).
  const engine::Song* playing() const { return playing_.get(); }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  std::shared_ptr<const engine::Song> playing_;
};

}  // namespace game
