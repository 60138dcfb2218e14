// Registration of the drawable components with the RenderWorld as they are enabled and disabled.

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderWorld.h"

namespace engine {

// Removal happens here as well as in OnDisabled, so a component destroyed while enabled leaves no
// dangling pointer in the RenderWorld. Light and BlobShadow below follow the same pattern.
MeshRenderer::~MeshRenderer() {
  RenderWorld::Remove(this);
}
void MeshRenderer::OnEnabled() {
  RenderWorld::Add(this);
}
void MeshRenderer::OnDisabled() {
  RenderWorld::Remove(this);
}

// The list is written by hand: a setting added to the class but not here would take its default
// value in copies.
Light::Light(const Light& o)
    : Component(o),
      color(o.color),
      intensity(o.intensity),
      ambient(o.ambient),
      fog(o.fog),
      fogColor(o.fogColor),
      fogStart(o.fogStart),
      fogEnd(o.fogEnd),
      skyTop(o.skyTop),
      skyHorizon(o.skyHorizon) {}
Light::~Light() {
  RenderWorld::Remove(this);
}
void Light::OnEnabled() {
  RenderWorld::Add(this);
}
void Light::OnDisabled() {
  RenderWorld::Remove(this);
}
// The pointer is borrowed and may be null; it dangles once that light is destroyed.
Light* Light::current() {
  const auto& lights = RenderWorld::lights();
  return lights.empty() ? nullptr : lights.front();
}

// New settings must be added here too.
BlobShadow::BlobShadow(const BlobShadow& o)
    : Component(o), size(o.size), height(o.height), opacity(o.opacity) {}
BlobShadow::~BlobShadow() {
  RenderWorld::Remove(this);
}
void BlobShadow::OnEnabled() {
  RenderWorld::Add(this);
}
void BlobShadow::OnDisabled() {
  RenderWorld::Remove(this);
}

}  // namespace engine
