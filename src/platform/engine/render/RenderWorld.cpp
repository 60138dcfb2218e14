#include "platform/engine/render/RenderWorld.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Registry {
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<BlobShadow*> shadows;
  std::vector<StaticBatch> batches;
  bool staticDirty = false;
  std::uint64_t staticRevision = 0;
  RenderStats stats;
};

// Each run has its own: what one engine registered is never drawn by the next.
Registry& R() {
  return Engine::Current().RunState<Registry>();
}

// A component that goes after its engine (a static default, say) was never drawn by it.
bool NoRun() {
  return Engine::TryCurrent() == nullptr;
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Keeps the order of the rest: lights and cameras are taken in the order they were enabled.
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

const std::vector<MeshRenderer*>& RenderWorld::renderers() {
  return R().renderers;
}
const std::vector<Camera*>& RenderWorld::cameras() {
  return R().cameras;
}
const std::vector<Light*>& RenderWorld::lights() {
  return R().lights;
}
const std::vector<BlobShadow*>& RenderWorld::shadows() {
  return R().shadows;
}
const std::vector<StaticBatch>& RenderWorld::staticBatches() {
  return R().batches;
}
bool RenderWorld::staticDirty() {
  return R().staticDirty;
}
std::uint64_t RenderWorld::staticRevision() {
  return R().staticRevision;
}
RenderStats& RenderWorld::stats() {
  return R().stats;
}

void RenderWorld::RebuildStaticBatches() {
  Registry& r = R();
  for (MeshRenderer* m : r.renderers) m->batched = false;
  std::vector<MeshRenderer*> statics;
  for (MeshRenderer* m : r.renderers)
    if (m->isStatic && m->lods.empty()) statics.push_back(m);
  r.batches = BuildStaticBatches(statics);
  r.staticDirty = false;
  ++r.staticRevision;
}

void RenderWorld::Add(MeshRenderer* m) {
  AddOnce(R().renderers, m);
}
void RenderWorld::Remove(MeshRenderer* m) {
  if (NoRun()) return;
  // Swap-remove: thousands of scenery pieces leave together at a scene unload.
  auto& list = R().renderers;
  auto it = std::find(list.begin(), list.end(), m);
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
  if (m->batched) {
    m->batched = false;
    R().staticDirty = true;
  }
}
void RenderWorld::Add(Camera* c) {
  AddOnce(R().cameras, c);
}
void RenderWorld::Remove(Camera* c) {
  if (NoRun()) return;
  RemoveItem(R().cameras, c);
}
void RenderWorld::Add(Light* l) {
  AddOnce(R().lights, l);
}
void RenderWorld::Remove(Light* l) {
  if (NoRun()) return;
  RemoveItem(R().lights, l);
}
void RenderWorld::Add(BlobShadow* s) {
  AddOnce(R().shadows, s);
}
void RenderWorld::Remove(BlobShadow* s) {
  if (NoRun()) return;
  RemoveItem(R().shadows, s);
}

}  // namespace engine
