#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below at fixed
// moments; a component overrides only those it needs. See docs/frame_order.md for the order.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class CloneMap;
class World;

class Component : public Object {
 public:
  Component() = default;
  // Copies made when a scene object is cloned start with a fresh life: not yet created.
  Component(const Component&) : Object() {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  // True between OnEnabled and OnDisabled: the object is active in the hierarchy.
  bool isEnabled() const { return enabled_; }
  bool isMarkedForDestroy() const;

  // Timed tasks: a coroutine run across frames, owned by this component and known by name.
  // Starting runs it at once up to its first wait. Deactivating or destroying the object ends it.
  void StartTask(std::string name, Task task);
  // Stops every running task of that name; its coroutine frame is destroyed, so destructors run.
  void StopTask(std::string_view name);
  void StopAllTasks();
  bool IsTaskRunning(std::string_view name) const;

  // Calls `method` once after `seconds` of game time, unless cancelled by name first.
  template <class C>
  void CallAfter(std::string name, float seconds, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    CallAfter(std::move(name), seconds, std::function<void()>([self, method] { (self->*method)(); }));
  }
  void CallAfter(std::string name, float seconds, std::function<void()> call);
  void CancelCall(std::string_view name);
  bool IsCallPending(std::string_view name) const;

 protected:
  // Once, when the object is first active in the hierarchy after being built or cloned.
  virtual void OnCreated() {}
  // Right after OnCreated, and again every time the object becomes active.
  virtual void OnEnabled() {}
  // When the object stops being active in the hierarchy, and before OnDestroyed.
  virtual void OnDisabled() {}
  // Once, before the first OnFrame, after every OnCreated of the same load.
  virtual void OnFirstRun() {}
  // Every frame, while enabled.
  virtual void OnFrame();
  // Every fixed 50 Hz physics step, before the physics world steps.
  virtual void OnPhysicsStep();
  // Every frame after timed tasks; cameras follow their targets here.
  virtual void OnLateFrame();
  // Once each time another collider starts touching one of this object's trigger colliders, or
  // this object's collider enters another object's trigger.
  virtual void OnTriggerEntered(const Collider& other) { (void)other; }
  // When the object is destroyed (if it was ever created).
  virtual void OnDestroyed() {}
  // After this component was copied by SceneObject::Clone: remap references into the source's
  // hierarchy to the copy's.
  virtual void OnCloned(const CloneMap& map) { (void)map; }

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* owner_ = nullptr;
  bool created_ = false;
  bool enabled_ = false;
  bool firstRunDone_ = false;
  bool markedForDestroy_ = false;
  bool queuedFrame_ = false, queuedLate_ = false, queuedPhysics_ = false;
  // Set by the base versions of the per-frame hooks: the component does not override them.
  bool noFrame_ = false, noLate_ = false, noPhysics_ = false;
};

}  // namespace engine
