#pragma once
// A thing in a scene: a name, a tag, an active flag, a transform and components.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

namespace engine {

class World;
struct Prefab;

inline constexpr int kPersistentScene = -1;

class SceneObject final : public Object {
 public:
  // Makes a new object in the scene being built or running (under `parent` when given).
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Finds an active object by name in every loaded scene, the persistent one included.
  static SceneObject* Find(std::string_view name);
  static SceneObject* FindWithTag(std::string_view tag);
  static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
  // Builds a copy of a resource template, named after it followed by "(Clone)".
  static SceneObject* Clone(const Prefab& prefab, SceneObject* parent = nullptr);
  // Copies an object with its children and components, named after it followed by "(Clone)".
  static SceneObject* Clone(const SceneObject& source, SceneObject* parent = nullptr);
  // Marks the object and its children for destruction at the end of the frame.
  static void Destroy(SceneObject* object);
  // Every live component of type T on active objects, in hierarchy order.
  template <class T>
  static std::vector<T*> FindAll();

  SceneObject(World& world, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Destroyed this frame, by itself or with an ancestor. Moving it out from under a destroyed
  // ancestor before the frame's end saves it (unless it was destroyed itself).
  bool isMarkedForDestroy() const { return markedForDestroy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  // Moves the object's whole hierarchy into the persistent scene, which survives scene loads.
  void KeepAcrossLoads();
  // Build index of the scene the object belongs to, or kPersistentScene.
  int sceneIndex() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes one component at the end of the frame. Until then GetComponent still finds the
  // components of an object that is itself marked for destruction, but not this one.
  void DestroyComponent(Component* component);

 private:
  friend class World;
  friend class Transform;
  using Copier = std::unique_ptr<Component> (*)(const Component&);

  // Every live component on active objects of the current world, in hierarchy order.
  static void ForEachLiveComponent(const std::function<void(Component&)>& fn);

  void Attach(std::unique_ptr<Component> c, Copier copier);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool markedForDestroy_ = false;
  bool destroyRequested_ = false;  // Destroy was called on this object itself
  bool dying_ = false;             // its end-of-frame destruction has begun: it cannot be moved
  int sceneIndex_ = 0;             // meaningful on root objects
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Copier> copiers_;  // per component; null when the type cannot be copied
};

// Maps objects and components of a cloned hierarchy to their copies.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Object* Lookup(const Object* original) const = 0;
  // A reference into the source hierarchy becomes one into the copy; others stay as they are.
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    Object* copy = ref ? Lookup(ref.get()) : nullptr;
    return copy ? Ref<T>(static_cast<T*>(copy)) : ref;
  }
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  Copier copier = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    copier = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    };
  }
  Attach(std::move(c), copier);
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->markedForDestroy_) return t;
  return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->markedForDestroy_) out.push_back(t);
  for (Transform* child : transform_.children()) child->sceneObject().CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
std::vector<T*> SceneObject::FindAll() {
  std::vector<T*> out;
  ForEachLiveComponent([&out](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
  });
  return out;
}

}  // namespace engine
