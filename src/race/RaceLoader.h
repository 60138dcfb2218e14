#pragma once
// On every track scene's object "RaceLoader": brings in the shared race set-up "Misc/Race" (the
// objects "RaceManager" and "RaceUI") when the scene is created.

#include "platform/engine/core/Component.h"

namespace game {

class RaceLoader : public engine::Component {
 protected:
  void OnCreated() override;
};

}  // namespace game
