#pragma once
// Draws a mesh with a material at its scene object's transform.

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}
  MeshRenderer(const MeshRenderer& o)
      : Component(o), mesh(o.mesh), material(o.material), isStatic(o.isStatic), castsShadow(o.castsShadow) {}
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Scenery that never moves: merged with other static renderers of the same material when the
  // scene has loaded, so a track of thousands of pieces draws in a few dozen calls. Set it before
  // the scene finishes loading; moving the object afterwards does not move what is drawn.
  // Deactivating or destroying a merged renderer rebuilds the merged meshes.
  bool isStatic = false;
  // Listed for blob shadows' owners only; meshes cast no real shadows.
  bool castsShadow = false;

  // Set by the renderer while the mesh is part of a merged static batch.
  bool batched = false;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
