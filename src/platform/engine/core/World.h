#pragma once
// Owns every scene object and runs the call moments, timed tasks, delayed calls and deferred
// destruction. One World lives inside the Engine; game code reaches it through SceneObject's
// static functions and the component hooks, not directly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/Task.h"
#include "platform/engine/core/TaskScheduler.h"

namespace engine {

class SceneObject;
class Component;
class Collider;
class Clock;
struct Prefab;

class World {
 public:
  explicit World(Clock& clock);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();

  SceneObject* CreateObject(std::string name, SceneObject* parent);
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Every object the world owns, whether or not it is reachable from a root.
  std::size_t objectCount() const { return owned_.size(); }

  // Objects made inside a build (a scene builder, a template's clone) are created together when
  // the outermost build ends, in hierarchy order.
  void BeginBuild();
  void EndBuild();
  SceneObject* ClonePrefab(const Prefab& prefab, SceneObject* parent);
  SceneObject* CloneObject(const SceneObject& source, SceneObject* parent);

  SceneObject* FindActive(std::string_view name) const;
  SceneObject* FindActiveWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllActiveWithTag(std::string_view tag) const;
  void ForEachLiveComponent(const std::function<void(Component&)>& fn) const;

  void MarkForDestroy(SceneObject* object);
  void MarkForDestroy(Component* component);

  // The scene that new root objects join.
  void SetCurrentScene(int index) { currentScene_ = index; }
  // Disables, then destroys, every root object of a scene other than the persistent one.
  void UnloadScene();

  // Frame phases, called by the Engine in frame order.
  void RunPhysicsStepHooks();
  void RunFirstRuns();
  void RunFrameHooks();
  void RunDueTasksAndCalls();
  void RunLateFrameHooks();
  void RunEndOfFrameTasks();
  void FlushDestroys();
  // Called by the physics back end for each new trigger contact.
  void DispatchTriggerEntered(SceneObject& object, const Collider& other);

  // Used by components and their tasks.
  void StartTask(Component* owner, std::string name, Task task);
  void StopTasks(Component* owner, std::string_view name);
  void StopAllTasks(Component* owner);
  bool IsTaskRunning(const Component* owner, std::string_view name) const;
  void CallAfter(Component* owner, std::string name, float seconds, std::function<void()> call);
  void CancelCalls(Component* owner, std::string_view name);
  bool IsCallPending(const Component* owner, std::string_view name) const;
  Clock& clock() const { return clock_; }

  // Lifecycle plumbing used by SceneObject and Transform.
  void OnComponentAdded(SceneObject& object, Component& component);
  void OnActiveChanged(SceneObject& object, bool wasActive);
  // After a transform's parent changed: the object may now die with a destroyed parent, or be
  // saved from one.
  void OnParentChanged(SceneObject& object, bool wasActive);
  void AddRoot(SceneObject* object);
  void RemoveRoot(SceneObject* object);

 private:
  void ActivateHierarchy(SceneObject& object);
  void ActivateObject(SceneObject& object);
  void Touch(SceneObject& object);
  bool CreateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableHierarchy(SceneObject& object);
  void DisableComponent(Component& c);
  void DestroyObjects(std::vector<SceneObject*> objects);
  void TearDown(const std::vector<SceneObject*>& objects);
  static void CollectNotDying(SceneObject* top, std::vector<SceneObject*>& out);
  void SetMarkInSubtree(SceneObject& object, bool marked);
  void DestroyComponents(std::vector<Component*> components);
  void ForgetComponents(const std::unordered_set<Component*>& dead);
  void FreeObjects(const std::vector<SceneObject*>& tops);
  template <class Hook>
  void RunHookList(std::vector<Component*>& list, Hook hook);

  Clock& clock_;
  std::vector<std::unique_ptr<SceneObject>> owned_;
  std::vector<SceneObject*> roots_;
  int currentScene_ = 0;

  int buildDepth_ = 0;
  // Objects made or given components in each open build, waiting to be created.
  std::vector<std::vector<SceneObject*>> buildScopes_;

  std::vector<Component*> firstRunPending_;
  std::vector<Component*> frameList_, lateList_, physicsList_;
  bool listsDirty_ = false;

  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  TaskScheduler tasks_;
};

}  // namespace engine
