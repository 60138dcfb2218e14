#pragma once
// Plays short sound effects by name ("click", "nos") from any scene. One manager lives for the
// whole run; a copy brought by a later load of its scene destroys itself when created.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SoundSource;
}

namespace game {

class SFXManager : public engine::Component {
 public:
  // The live manager; callers use it without checking.
  static inline engine::Ref<SFXManager> instance;

  // The playable clips, set in the scene; a clip is known by its name.
  std::vector<std::shared_ptr<const engine::SoundClip>> listOfSounds;

  // Plays the first clip of that exact name once at the effects volume, over whatever is already
  // sounding. A name the list lacks goes to the error log and plays nothing.
  void PlaySound(const std::string& name);

 protected:
  void OnCreated() override;

 private:
  engine::SoundSource& source();
};

}  // namespace game
