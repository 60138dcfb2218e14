/*
 * Links a component to its owner and the owner's world. Tasks and delayed calls are handed to that
 * world together with `this`, so names are looked up per component. These calls need an owner, as
 * they use owner_ without a test.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

// An object waiting to be destroyed counts for its components too; a component without an owner
// answers from its own flag.
bool Component::isMarkedForDestroy() const {
  return markedForDestroy_ || (owner_ && owner_->isMarkedForDestroy());
}

// The base versions mark the hook as not overridden, so the world stops visiting it.
void Component::OnFrame() {
  // An override must not call this base version, or it would mark itself as not overridden.
  noFrame_ = true;
}
void Component::OnPhysicsStep() {
  noPhysics_ = true;
}
void Component::OnLateFrame() {
  noLate_ = true;
}

void Component::StartTask(std::string name, Task task) {
  owner_->world().StartTask(this, std::move(name), std::move(task));
}
void Component::StopTask(std::string_view name) {
  owner_->world().StopTasks(this, name);
}
void Component::StopAllTasks() {
  owner_->world().StopAllTasks(this);
}
bool Component::IsTaskRunning(std::string_view name) const {
  return owner_->world().IsTaskRunning(this, name);
}

void Component::CallAfter(std::string name, float seconds, std::function<void()> call) {
  owner_->world().CallAfter(this, std::move(name), seconds, std::move(call));
}
void Component::CancelCall(std::string_view name) {
  owner_->world().CancelCalls(this, name);
}
bool Component::IsCallPending(std::string_view name) const {
  return owner_->world().IsCallPending(this, name);
}

}  // namespace engine
