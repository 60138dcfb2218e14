#pragma once
// The game's services (the catalog, the profile, sounds, social, adverts) each live for the whole
// run as one component reached through its class's static `instance`, and the scene that makes
// them (the menu) is loaded again and again. Each calls ClaimSurvivor first thing in OnCreated:
//
//   void GameData::OnCreated() {
//     if (!engine::ClaimSurvivor(*this, instance)) return;
//     ...build the catalog...
//   }

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {

// Marks the component's object to survive scene loads. When another live component of type T
// exists, this one is a copy brought by a later load: its object is destroyed at once, it gets no
// further call moment but OnDestroyed, and the answer is false (stop there). Otherwise `instance`
// is set if unset, and the answer is true.
template <class T>
bool ClaimSurvivor(T& self, Ref<T>& instance) {
  SceneObject& object = self.sceneObject();
  object.KeepAcrossLoads();
  if (SceneObject::FindAll<T>().size() > 1) {
    SceneObject::Destroy(&object);
    return false;
  }
  if (!instance) instance = &self;
  return true;
}

}  // namespace engine
