/*
 * Holds the table of scenes and takes a load from request to built world in two steps. A request
 * is checked against the table and leaves an index in pending_; LoadPending later empties the
 * world, switches to the new index and runs that scene's builder. The static Scenes calls reach
 * the same manager through the current engine.
 */
#include "platform/engine/core/Scenes.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"

namespace engine {
namespace {
// A lasting object, because NameOf returns a reference; activeName() gives it before the first
// load, while active_ is -1.
const std::string kNoScene;
}

void SceneManager::Register(int index, std::string name, Builder build) {
  if (index < 0) return;
  // Scenes may be registered in any order: index 3 first makes count() 4, and the gaps have no
  // builder, so requests for them fail.
  if (static_cast<std::size_t>(index) >= scenes_.size()) scenes_.resize(static_cast<std::size_t>(index) + 1);
  scenes_[static_cast<std::size_t>(index)] = Entry{std::move(name), std::move(build)};
}

bool SceneManager::RequestLoad(int index) {
  if (index < 0 || index >= count() || !scenes_[static_cast<std::size_t>(index)].build) {
    Log::Error("no scene with build index " + std::to_string(index));
    return false;
  }
  // There is one slot, so a later request in the same frame replaces this one.
  pending_ = index;
  return true;
}

bool SceneManager::RequestLoad(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("no scene named " + std::string(name));
    return false;
  }
  pending_ = index;
  return true;
}

void SceneManager::LoadPending(World& world) {
  if (!pending_) return;
  int index = *pending_;
  // Emptied before unloading and building, so a load requested by code running in those steps
  // stays pending.
  pending_.reset();
  world.UnloadScene();
  active_ = index;
  world.SetCurrentScene(index);
  world.BeginBuild();
  scenes_[static_cast<std::size_t>(index)].build();
  world.EndBuild();
}

const std::string& SceneManager::activeName() const {
  return NameOf(active_);
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].build && scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int index) const {
  if (index < 0 || index >= count()) return kNoScene;
  return scenes_[static_cast<std::size_t>(index)].name;
}

void Scenes::Load(int index) {
  Engine::Current().scenes().RequestLoad(index);
}
void Scenes::Load(std::string_view name) {
  Engine::Current().scenes().RequestLoad(name);
}
int Scenes::ActiveIndex() {
  return Engine::Current().scenes().activeIndex();
}
const std::string& Scenes::ActiveName() {
  return Engine::Current().scenes().activeName();
}
int Scenes::count() {
  return Engine::Current().scenes().count();
}

}  // namespace engine
