#pragma once
// Draws a mesh with a material at its scene object's transform.

#include <memory>
#include <vector>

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
      : Component(o),
        mesh(o.mesh),
        material(o.material),
        lods(o.lods),
        isStatic(o.isStatic),
        castsShadow(o.castsShadow) {}
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Coarser shapes of the same surface for far views: where the nearest point of the renderer's
  // bounds is farther than a level's `distance` from the camera, the last such level's mesh is
  // drawn instead of `mesh` (list them nearest first). A renderer with levels is never merged
  // into a static batch, whatever `isStatic` says: it is culled and chosen on its own.
  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float distance = 0.f;
  };
  std::vector<Lod> lods;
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
