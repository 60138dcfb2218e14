#include "platform/engine/core/World.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <unordered_map>

#include "platform/engine/core/CallGuard.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

namespace {

bool IsLive(const Component& c) {
  return !c.isMarkedForDestroy() && !c.sceneObject().isMarkedForDestroy();
}

void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
  out.push_back(o);
  for (Transform* child : o->transform().children()) CollectSubtree(&child->sceneObject(), out);
}

}  // namespace

World::World(Clock& clock) : clock_(clock), tasks_(clock) {}

World::~World() {
  // Tear down what is left without running game hooks: the program is ending. Tasks go first,
  // while the components whose coroutines they are still exist.
  tasks_.Clear();
  FreeObjects(std::vector<SceneObject*>(roots_));
}

World& World::Current() {
  return Engine::Current().world();
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = obj.get();
  owned_.push_back(std::move(obj));
  raw->sceneIndex_ = currentScene_;
  roots_.push_back(raw);
  Touch(*raw);
  if (parent) raw->transform().SetParent(&parent->transform(), false);
  return raw;
}

void World::AddRoot(SceneObject* object) {
  roots_.push_back(object);
}

void World::RemoveRoot(SceneObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

// ---- creation and activation ----

void World::BeginBuild() {
  ++buildDepth_;
  buildScopes_.emplace_back();
}

void World::Touch(SceneObject& object) {
  if (!buildScopes_.empty()) buildScopes_.back().push_back(&object);
}

void World::EndBuild() {
  std::vector<SceneObject*> touched = std::move(buildScopes_.back());
  buildScopes_.pop_back();
  if (--buildDepth_ > 0) {
    // A nested build (a clone made by a scene builder) is created with the outer one.
    auto& outer = buildScopes_.back();
    outer.insert(outer.end(), touched.begin(), touched.end());
    return;
  }
  // Everything built in this scope is created now, in hierarchy order; objects created earlier
  // are left alone, so a clone made inside OnCreated does not create the rest of a scene early.
  // Each topmost touched object is activated with everything below it, so the never-created
  // children of a survivor activated during the build are created too.
  std::unordered_set<SceneObject*> pending(touched.begin(), touched.end());
  std::vector<Ref<SceneObject>> tops;
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    if (pending.count(o)) {
      tops.emplace_back(o);
      return;
    }
    for (Transform* c : o->transform().children()) walk(&c->sceneObject());
  };
  for (SceneObject* r : roots_) walk(r);
  for (auto& ref : tops)
    if (SceneObject* o = ref.get()) ActivateHierarchy(*o);
}

SceneObject* World::ClonePrefab(const Prefab& prefab, SceneObject* parent) {
  BeginBuild();
  SceneObject* root = CreateObject(prefab.name, parent);
  try {
    prefab.build(*root);
  } catch (const std::exception& e) {
    Log::Error("building " + prefab.name + " failed: " + e.what());
  }
  root->SetName(prefab.name + "(Clone)");
  EndBuild();
  return root;
}

namespace {
class CloneMapImpl final : public CloneMap {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Lookup(const Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
};
}  // namespace

SceneObject* World::CloneObject(const SceneObject& source, SceneObject* parent) {
  BeginBuild();
  CloneMapImpl map;
  std::vector<Component*> copies;
  std::function<SceneObject*(const SceneObject&, SceneObject*)> copy = [&](const SceneObject& src,
                                                                           SceneObject* dstParent) {
    SceneObject* dst = CreateObject(src.name(), dstParent);
    dst->SetTag(src.tag());
    dst->activeSelf_ = src.activeSelf();
    dst->transform().SetLocalPositionAndRotation(src.transform().localPosition(),
                                                 src.transform().localRotation());
    dst->transform().SetLocalScale(src.transform().localScale());
    map.map[&src] = dst;
    for (std::size_t i = 0; i < src.components_.size(); ++i) {
      const Component& c = *src.components_[i];
      if (c.isMarkedForDestroy()) continue;
      if (!src.copiers_[i]) {
        Log::Error("cannot clone a " + TypeNameOf(c) + " of " + src.name() + ": it cannot be copied");
        continue;
      }
      std::unique_ptr<Component> cc = src.copiers_[i](c);
      Component* raw = cc.get();
      dst->Attach(std::move(cc), src.copiers_[i]);
      map.map[&c] = raw;
      copies.push_back(raw);
    }
    for (Transform* child : src.transform().children()) copy(child->sceneObject(), dst);
    return dst;
  };
  // The copy joins its parent only when complete: the parent may be the source or inside it.
  SceneObject* root = copy(source, nullptr);
  root->SetName(source.name() + "(Clone)");
  if (parent) root->transform().SetParent(&parent->transform(), false);
  for (Component* c : copies) GuardedCall(*c, "OnCloned", [&] { c->OnCloned(map); });
  EndBuild();
  return root;
}

void World::OnComponentAdded(SceneObject& object, Component& component) {
  if (buildDepth_ > 0) {
    Touch(object);
    return;
  }
  if (!object.activeInHierarchy() || object.isMarkedForDestroy()) return;
  if (CreateComponent(component) && !object.isMarkedForDestroy()) EnableComponent(component);
}

void World::OnParentChanged(SceneObject& object, bool wasActive) {
  Transform* parent = object.transform().parent();
  bool parentDoomed = parent && parent->sceneObject().isMarkedForDestroy();
  bool saved = false;
  if (parentDoomed && !object.markedForDestroy_) {
    SetMarkInSubtree(object, true);  // moved (or made) under a dying object: it dies with it
  } else if (!parentDoomed && object.markedForDestroy_ && !object.destroyRequested_) {
    SetMarkInSubtree(object, false);  // moved out from under a dying object: saved
    saved = true;
  }
  OnActiveChanged(object, wasActive);
  // While marked it could not be created; now it can.
  if (saved && object.activeInHierarchy()) {
    if (buildDepth_ > 0)
      Touch(object);
    else
      ActivateHierarchy(object);
  }
}

void World::SetMarkInSubtree(SceneObject& object, bool marked) {
  // Unmarking stops at objects destroyed in their own right: they and their children still go.
  if (!marked && object.destroyRequested_) return;
  object.markedForDestroy_ = marked;
  for (Transform* child : object.transform().children()) SetMarkInSubtree(child->sceneObject(), marked);
}

void World::OnActiveChanged(SceneObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    if (buildDepth_ > 0)
      Touch(object);
    else
      ActivateHierarchy(object);
  } else {
    DisableHierarchy(object);
  }
}

void World::ActivateHierarchy(SceneObject& o) {
  if (!o.activeInHierarchy() || o.isMarkedForDestroy()) return;
  Ref<SceneObject> self = &o;
  ActivateObject(o);
  if (!self || !o.activeInHierarchy() || o.isMarkedForDestroy()) return;
  std::vector<Ref<SceneObject>> children(o.transform().children().size());
  for (std::size_t i = 0; i < children.size(); ++i) children[i] = &o.transform().children()[i]->sceneObject();
  for (auto& child : children)
    if (SceneObject* c = child.get()) ActivateHierarchy(*c);
}

// Creates and enables the components of one object that is active in the hierarchy.
void World::ActivateObject(SceneObject& o) {
  if (!o.activeInHierarchy() || o.isMarkedForDestroy()) return;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.created_) {
      CreateComponent(c);
      // A duplicate that destroyed itself while being created gets no further call moment.
      if (o.isMarkedForDestroy()) return;
    }
    if (!c.enabled_ && IsLive(c) && o.activeInHierarchy()) EnableComponent(c);
    if (o.isMarkedForDestroy() || !o.activeInHierarchy()) return;
  }
}

bool World::CreateComponent(Component& c) {
  if (c.created_ || !IsLive(c)) return false;
  c.created_ = true;
  firstRunPending_.push_back(&c);
  frameList_.push_back(&c);
  lateList_.push_back(&c);
  physicsList_.push_back(&c);
  GuardedCall(c, "OnCreated", [&] { c.OnCreated(); });
  return IsLive(c);
}

void World::EnableComponent(Component& c) {
  c.enabled_ = true;
  GuardedCall(c, "OnEnabled", [&] { c.OnEnabled(); });
}

void World::DisableComponent(Component& c) {
  if (!c.created_) return;
  bool wasEnabled = c.enabled_;
  c.enabled_ = false;
  // Even a component that was never enabled may hold tasks, started in its OnCreated.
  StopAllTasks(&c);
  if (wasEnabled) GuardedCall(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::DisableHierarchy(SceneObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) DisableComponent(*o.components_[i]);
  // Every child, inactive ones too: a hook above may just have deactivated one whose components
  // are still enabled.
  std::vector<Ref<SceneObject>> children;
  for (Transform* child : o.transform().children()) children.emplace_back(&child->sceneObject());
  for (auto& child : children)
    if (SceneObject* c = child.get()) DisableHierarchy(*c);
}

// ---- finding ----

namespace {
template <class Pred>
SceneObject* FindIn(SceneObject* o, const Pred& pred) {
  if (!o->activeSelf() || o->isMarkedForDestroy()) return nullptr;
  if (pred(*o)) return o;
  for (Transform* c : o->transform().children())
    if (SceneObject* f = FindIn(&c->sceneObject(), pred)) return f;
  return nullptr;
}

template <class Pred>
void FindAllIn(SceneObject* o, const Pred& pred, std::vector<SceneObject*>& out) {
  if (!o->activeSelf() || o->isMarkedForDestroy()) return;
  if (pred(*o)) out.push_back(o);
  for (Transform* c : o->transform().children()) FindAllIn(&c->sceneObject(), pred, out);
}
}  // namespace

SceneObject* World::FindActive(std::string_view name) const {
  for (SceneObject* r : roots_)
    if (SceneObject* f = FindIn(r, [&](const SceneObject& o) { return o.name() == name; })) return f;
  return nullptr;
}

SceneObject* World::FindActiveWithTag(std::string_view tag) const {
  for (SceneObject* r : roots_)
    if (SceneObject* f = FindIn(r, [&](const SceneObject& o) { return o.tag() == tag; })) return f;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllActiveWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* r : roots_)
    FindAllIn(
        r, [&](const SceneObject& o) { return o.tag() == tag; }, out);
  return out;
}

void World::ForEachLiveComponent(const std::function<void(Component&)>& fn) const {
  std::vector<SceneObject*> objects;
  for (SceneObject* r : roots_)
    FindAllIn(
        r, [](const SceneObject&) { return true; }, objects);
  for (SceneObject* o : objects)
    for (std::size_t i = 0; i < o->components_.size(); ++i)
      if (IsLive(*o->components_[i])) fn(*o->components_[i]);
}

// ---- destruction ----

void World::MarkForDestroy(SceneObject* object) {
  if (!object || object->destroyRequested_ || object->dying_) return;
  object->destroyRequested_ = true;
  SetMarkInSubtree(*object, true);
  destroyQueue_.push_back(object);
}

void World::MarkForDestroy(Component* component) {
  if (!component || component->markedForDestroy_ || component->owner_->dying_) return;
  component->markedForDestroy_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::FlushDestroys() {
  // Hooks run here may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<SceneObject*> objects;
    objects.swap(destroyQueue_);
    if (!objects.empty()) DestroyObjects(std::move(objects));
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    if (!comps.empty()) DestroyComponents(std::move(comps));
  }
}

void World::UnloadScene() {
  FlushDestroys();
  // The scene's hooks may make more objects of it as it goes; those go too (a few rounds at most).
  for (int round = 0; round < 8; ++round) {
    std::vector<SceneObject*> doomed;
    for (SceneObject* r : roots_)
      if (r->sceneIndex_ != kPersistentScene) doomed.push_back(r);
    if (doomed.empty()) return;
    for (SceneObject* r : doomed) MarkForDestroy(r);
    FlushDestroys();
  }
}

namespace {
// Only the topmost of nested requests matter: a parent takes its children with it.
std::vector<SceneObject*> Topmost(const std::vector<SceneObject*>& objects) {
  std::unordered_set<SceneObject*> queued(objects.begin(), objects.end());
  std::vector<SceneObject*> tops;
  for (SceneObject* o : objects) {
    bool nested = false;
    for (Transform* p = o->transform().parent(); p && !nested; p = p->parent())
      nested = queued.count(&p->sceneObject()) > 0;
    if (!nested) tops.push_back(o);
  }
  return tops;
}

}  // namespace

// The objects of the subtree whose destruction has not begun yet, in hierarchy order.
void World::CollectNotDying(SceneObject* top, std::vector<SceneObject*>& out) {
  if (!top->dying_) out.push_back(top);
  for (Transform* child : top->transform().children()) CollectNotDying(&child->sceneObject(), out);
}

void World::DestroyObjects(std::vector<SceneObject*> objects) {
  std::vector<SceneObject*> tops = Topmost(objects);
  // The hooks run here may make objects under the dying ones or move objects into them: collect
  // again until a pass finds nothing new, so that everything freed below had its hooks.
  std::vector<SceneObject*> all;
  for (;;) {
    std::vector<SceneObject*> fresh;
    for (SceneObject* t : tops) CollectNotDying(t, fresh);
    if (fresh.empty()) break;
    TearDown(fresh);
    all.insert(all.end(), fresh.begin(), fresh.end());
  }
  std::unordered_set<Component*> dead;
  for (SceneObject* o : all)
    for (auto& c : o->components_) dead.insert(c.get());
  ForgetComponents(dead);
  // A hook may have asked to destroy an object that is going now anyway.
  std::erase_if(destroyQueue_, [](SceneObject* o) { return o->dying_; });
  FreeObjects(tops);
}

// OnDisabled, then OnDestroyed, for every component of these objects; their tasks end.
void World::TearDown(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) {
    o->markedForDestroy_ = true;
    o->dying_ = true;
  }
  // Index loops throughout: a hook may add components to these objects. Disabling ends the
  // tasks, here inside the loop, so what their locals' destructors do is caught by the next pass.
  for (SceneObject* o : objects)
    for (std::size_t i = 0; i < o->components_.size(); ++i) DisableComponent(*o->components_[i]);
  for (SceneObject* o : objects)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_) GuardedCall(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    }
}

void World::DestroyComponents(std::vector<Component*> components) {
  std::unordered_set<Component*> dead(components.begin(), components.end());
  for (Component* c : components) DisableComponent(*c);
  for (Component* c : components) {
    StopAllTasks(c);
    if (c->created_) GuardedCall(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
  }
  ForgetComponents(dead);
  for (Component* c : components) {
    SceneObject* owner = c->owner_;  // erasing the component below deletes it
    auto& list = owner->components_;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == c) {
        owner->copiers_.erase(owner->copiers_.begin() + static_cast<std::ptrdiff_t>(i));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
}

void World::ForgetComponents(const std::unordered_set<Component*>& dead) {
  auto isDead = [&](Component* c) { return c && dead.count(c) > 0; };
  std::erase_if(firstRunPending_, isDead);
  std::erase_if(frameList_, isDead);
  std::erase_if(lateList_, isDead);
  std::erase_if(physicsList_, isDead);
  // A component destroyed on its own in the same frame as its object goes with the object.
  std::erase_if(componentDestroyQueue_, isDead);
  tasks_.Forget(dead);
}

void World::FreeObjects(const std::vector<SceneObject*>& tops) {
  std::vector<SceneObject*> subtree;
  for (SceneObject* object : tops) {
    if (Transform* p = object->transform().parent()) {
      auto& siblings = p->children_;
      siblings.erase(std::find(siblings.begin(), siblings.end(), &object->transform()));
      object->transform().parent_ = nullptr;
    } else {
      RemoveRoot(object);
    }
    CollectSubtree(object, subtree);
  }
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> doomed;
  for (SceneObject* o : subtree) doomed.emplace(o, nullptr);
  for (auto& up : owned_)
    if (auto it = doomed.find(up.get()); it != doomed.end()) it->second = std::move(up);
  std::erase_if(owned_, [](const std::unique_ptr<SceneObject>& p) { return !p; });
  // Children before their parents, so nothing being deleted still points at a freed parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) doomed[*it].reset();
}

// ---- per-frame hooks ----

template <class Hook>
void World::RunHookList(std::vector<Component*>& list, Hook hook) {
  bool removed = false;
  std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->enabled_ || !c->firstRunDone_ || !IsLive(*c)) continue;
    if (!hook(*c)) {
      list[i] = nullptr;
      removed = true;
    }
  }
  if (removed) std::erase(list, nullptr);
}

void World::RunPhysicsStepHooks() {
  RunHookList(physicsList_, [](Component& c) {
    GuardedFrameCall(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
    return !c.noPhysics_;
  });
}

void World::RunFirstRuns() {
  std::vector<Component*> pending;
  pending.swap(firstRunPending_);
  std::vector<Component*> keep;
  for (Component* c : pending) {
    if (!IsLive(*c)) continue;
    if (!c->enabled_) {
      keep.push_back(c);
      continue;
    }
    c->firstRunDone_ = true;
    GuardedCall(*c, "OnFirstRun", [&] { c->OnFirstRun(); });
  }
  // Components created during these calls wait for the next frame.
  keep.insert(keep.end(), firstRunPending_.begin(), firstRunPending_.end());
  firstRunPending_.swap(keep);
}

void World::RunFrameHooks() {
  RunHookList(frameList_, [](Component& c) {
    GuardedFrameCall(c, "OnFrame", [&] { c.OnFrame(); });
    return !c.noFrame_;
  });
}

void World::RunLateFrameHooks() {
  RunHookList(lateList_, [](Component& c) {
    GuardedFrameCall(c, "OnLateFrame", [&] { c.OnLateFrame(); });
    return !c.noLate_;
  });
}

void World::DispatchTriggerEntered(SceneObject& object, const Collider& other) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.enabled_ && IsLive(c)) GuardedCall(c, "OnTriggerEntered", [&] { c.OnTriggerEntered(other); });
  }
}

// ---- timed tasks and delayed calls ----

void World::StartTask(Component* owner, std::string name, Task task) {
  // From OnCreated on (the component is about to be enabled) while the object stays active.
  if (!owner->created_ || !IsLive(*owner) || !owner->sceneObject().activeInHierarchy()) {
    Log::Error("task " + name + " of " + TypeNameOf(*owner) + " not started: its object is not active");
    return;  // the task's coroutine frame is destroyed with `task`
  }
  tasks_.Start(owner, std::move(name), std::move(task));
}

void World::StopTasks(Component* owner, std::string_view name) {
  tasks_.Stop(owner, name);
}
void World::StopAllTasks(Component* owner) {
  tasks_.StopAll(owner);
}
bool World::IsTaskRunning(const Component* owner, std::string_view name) const {
  return tasks_.IsRunning(owner, name);
}
void World::CallAfter(Component* owner, std::string name, float seconds, std::function<void()> call) {
  tasks_.CallAfter(owner, std::move(name), seconds, std::move(call));
}
void World::CancelCalls(Component* owner, std::string_view name) {
  tasks_.CancelCalls(owner, name);
}
bool World::IsCallPending(const Component* owner, std::string_view name) const {
  return tasks_.IsCallPending(owner, name);
}
void World::RunDueTasksAndCalls() {
  tasks_.RunDue();
}
void World::RunEndOfFrameTasks() {
  tasks_.RunEndOfFrame();
}

}  // namespace engine
