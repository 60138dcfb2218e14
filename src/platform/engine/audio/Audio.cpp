#include "platform/engine/audio/Audio.h"

#include "platform/engine/core/Engine.h"

namespace engine {

void Audio::SetPaused(bool paused) {
  Engine::Current().audio().SetPaused(paused);
}
bool Audio::IsPaused() {
  return Engine::Current().audio().paused();
}

}  // namespace engine
