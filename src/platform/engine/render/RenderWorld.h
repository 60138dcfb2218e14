#pragma once
// What there is to draw: every enabled renderer, camera, light and blob shadow, kept as they are
// enabled and disabled so a back end never searches the scene. Also the merged static batches
// and the counters a back end reports after drawing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render/StaticBatch.h"

namespace engine {

class MeshRenderer;
class Camera;
class Light;
class BlobShadow;

struct RenderStats {
  int drawCalls = 0;  // scene and UI draws of the last frame
  int triangles = 0;
  int uiDrawCalls = 0;
};

class RenderWorld {
 public:
  static const std::vector<MeshRenderer*>& renderers();
  static const std::vector<Camera*>& cameras();  // enabled ones, in no order
  static const std::vector<Light*>& lights();
  static const std::vector<BlobShadow*>& shadows();

  // Merges the enabled static renderers into batches (a renderer back end calls this when a
  // scene has loaded, and again when `staticDirty()`), marking them `batched`.
  static void RebuildStaticBatches();
  static const std::vector<StaticBatch>& staticBatches();
  // A merged renderer was deactivated or destroyed since the last rebuild.
  static bool staticDirty();
  // Increases whenever the batches are rebuilt.
  static std::uint64_t staticRevision();

  static RenderStats& stats();

  // Registration, used by the components themselves.
  static void Add(MeshRenderer* m);
  static void Remove(MeshRenderer* m);
  static void Add(Camera* c);
  static void Remove(Camera* c);
  static void Add(Light* l);
  static void Remove(Light* l);
  static void Add(BlobShadow* s);
  static void Remove(BlobShadow* s);
};

}  // namespace engine
