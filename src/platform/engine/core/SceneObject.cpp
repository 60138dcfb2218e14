/*
 * Holds an object's active state, components and scene, and hands creation, searching, cloning and
 * destruction to a world. The static lookups and creation calls use the current world, while
 * changes to an existing object go to the world it belongs to. Active state and scene depend on
 * the transform hierarchy, so both are worked out by walking up the parents.
 */
#include "platform/engine/core/SceneObject.h"

#include "platform/engine/core/Resources.h"
#include "platform/engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components go first, while the object and its transform are still whole.
  components_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

SceneObject* SceneObject::Find(std::string_view name) {
  return World::Current().FindActive(name);
}
SceneObject* SceneObject::FindWithTag(std::string_view tag) {
  return World::Current().FindActiveWithTag(tag);
}
std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
  return World::Current().FindAllActiveWithTag(tag);
}

void SceneObject::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  World::Current().ForEachLiveComponent(fn);
}

SceneObject* SceneObject::Clone(const Prefab& prefab, SceneObject* parent) {
  return World::Current().ClonePrefab(prefab, parent);
}

SceneObject* SceneObject::Clone(const SceneObject& source, SceneObject* parent) {
  return World::Current().CloneObject(source, parent);
}

void SceneObject::Destroy(SceneObject* object) {
  if (object) object->world_.MarkForDestroy(object);
}

bool SceneObject::activeInHierarchy() const {
  // Starts at the object itself; one switched-off ancestor is enough to make it inactive.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->sceneObject().activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes, as the world is told the earlier state. Under an
  // inactive parent it is false whichever way the flag goes.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  world_.OnActiveChanged(*this, was);
}

void SceneObject::KeepAcrossLoads() {
  // The mark goes on the root because sceneIndex reads it there; calling this on a child therefore
  // keeps the whole tree.
  transform_.root().sceneObject().sceneIndex_ = kPersistentScene;
}

int SceneObject::sceneIndex() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->sceneObject().sceneIndex_;
}

void SceneObject::Attach(std::unique_ptr<Component> c, Copier copier) {
  // Taken before the move below, which leaves c empty.
  Component& ref = *c;
  c->owner_ = this;
  components_.push_back(std::move(c));
  // Pushed in step with components_, so the same index finds a component and its copier.
  copiers_.push_back(copier);
  world_.OnComponentAdded(*this, ref);
}

void SceneObject::DestroyComponent(Component* component) {
  // Null and components owned by another object are ignored.
  if (component && component->owner_ == this) world_.MarkForDestroy(component);
}

}  // namespace engine
