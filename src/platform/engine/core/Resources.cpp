/*
 * Stores object templates by path and looks them up; the static calls use the registry of
 * whichever engine is current at the time.
 */
#include "platform/engine/core/Resources.h"

#include "platform/engine/core/Engine.h"

namespace engine {

void ResourceRegistry::RegisterPrefab(std::string path, std::function<void(SceneObject&)> build,
                                      std::string name) {
  // The name must be cut out before path is moved into the map. A path without a slash is used
  // whole.
  if (name.empty()) {
    std::size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  // Registering a path again replaces its template in place, so pointers already returned by
  // FindPrefab see the new one.
  prefabs_[std::move(path)] = Prefab{std::move(name), std::move(build)};
}

const Prefab* ResourceRegistry::FindPrefab(std::string_view path) const {
  auto it = prefabs_.find(path);
  return it == prefabs_.end() ? nullptr : &it->second;
}

bool ResourceRegistry::Has(std::string_view path) const {
  return prefabs_.find(path) != prefabs_.end() || assets_.find(path) != assets_.end();
}

const Prefab* Resources::Load(std::string_view path) {
  return registry().FindPrefab(path);
}
ResourceRegistry& Resources::registry() {
  return Engine::Current().resources();
}

}  // namespace engine
