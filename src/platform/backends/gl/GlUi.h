#pragma once
// The UI part of a frame: every active canvas in drawing order, gathered into one vertex buffer
// and drawn in as few calls as textures allow (text and plain rectangles share the font atlas).

#include "platform/backends/gl/GlApi.h"

#include <string>
#include <vector>

#include "platform/backends/gl/FontAtlas.h"
#include "platform/backends/gl/FrameKey.h"
#include "platform/backends/gl/GlResources.h"
#include "platform/backends/gl/TextLayout.h"
#include "platform/engine/render/RenderWorld.h"
#include "platform/engine/ui/UiGeometry.h"

namespace engine {
class SceneObject;
}

namespace engine::gl {

class GlUi {
 public:
  GlUi(GlResources& resources, FontAtlas& atlas);
  ~GlUi();
  GlUi(const GlUi&) = delete;
  GlUi& operator=(const GlUi&) = delete;

  // Lays out the UI and, when given, the frame-time overlay line in the top-left corner, and
  // writes the result into `key`; draws nothing.
  void Prepare(int screenHeight, const std::string* overlay, FrameKey& key);
  // Draws what the last Prepare laid out.
  void Render(int screenWidth, int screenHeight, RenderStats& stats);

 private:
  // Plain rectangles are drawn without a texture (kPlain); they keep the atlas' white block as
  // their uv, which samples to exactly white, so either way the pixels are the same.
  static constexpr GLuint kPlain = 0;
  struct Batch {
    GLuint texture;  // or kPlain
    GLint first;
    GLsizei count;
  };
  void Visit(SceneObject& object, const Rect& rect, float scale);
  void AddText(const void* cacheOwner, const std::string& text, const TextStyle& style, const Rect& rect,
               std::shared_ptr<void>& cache);
  void Emit(GLuint texture, std::size_t firstVertex);
  GLuint SpriteTexture(const std::shared_ptr<Sprite>& sprite, std::size_t firstVertex);
  void UploadAtlas();

  GlResources& resources_;
  FontAtlas& atlas_;
  GLuint program_ = 0, plainProgram_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  GLint screen_ = -1, texture_ = -1, plainScreen_ = -1;
  std::size_t vboCapacity_ = 0;
  std::vector<ui::UiVertex> verts_;
  std::vector<Batch> batches_;
  std::shared_ptr<void> overlayCache_;
  FrameKey* key_ = nullptr;  // while preparing
};

}  // namespace engine::gl
