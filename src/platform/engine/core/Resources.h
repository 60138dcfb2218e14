#pragma once
// Resources by path: scene-object templates ("Cars/3") built by code, and assets such as
// sprites and sound clips, made on first use and kept.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class SceneObject;

// A template: cloning it runs `build` on a fresh root object, then names the root after the
// template followed by "(Clone)".
struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

class ResourceRegistry {
 public:
  // The template's name defaults to the last part of its path ("Cars/3" -> "3").
  void RegisterPrefab(std::string path, std::function<void(SceneObject&)> build, std::string name = {});
  const Prefab* FindPrefab(std::string_view path) const;

  template <class T>
  void RegisterAsset(std::string path, std::function<std::shared_ptr<T>()> make) {
    // The slot has no default (its type index needs a type), so it cannot go in through [].
    assets_.insert_or_assign(
        std::move(path),
        AssetSlot{std::type_index(typeid(T)), [make] { return std::shared_ptr<void>(make()); }, {}});
  }
  // The asset at `path`, or none when there is none of that type.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view path) {
    auto it = assets_.find(path);
    if (it == assets_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    if (!it->second.value) it->second.value = it->second.make();
    return std::static_pointer_cast<T>(it->second.value);
  }

  bool Has(std::string_view path) const;

 private:
  struct AssetSlot {
    std::type_index type;
    std::function<std::shared_ptr<void>()> make;
    std::shared_ptr<void> value;
  };
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, AssetSlot, std::less<>> assets_;
};

// What game code calls.
class Resources {
 public:
  // The template at `path`, or none.
  static const Prefab* Load(std::string_view path);
  template <class T>
  static std::shared_ptr<T> LoadAsset(std::string_view path);
  static ResourceRegistry& registry();
};

}  // namespace engine

#include "platform/engine/core/Engine.h"

namespace engine {
template <class T>
std::shared_ptr<T> Resources::LoadAsset(std::string_view path) {
  return registry().template LoadAsset<T>(path);
}
}  // namespace engine
