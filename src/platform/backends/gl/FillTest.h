#pragma once
// The renderer's fill ceiling, for benchmarks: a frame that is only cleared, one with a single
// flat quad over the whole screen, and one with a whole-screen quad sampling a texture as the
// ground does (tiled, mipmapped, trilinear, about as minified as the ground in a race view).

#include "platform/backends/gl/GlApi.h"

#include <memory>

#include "platform/backends/gl/GlResources.h"
#include "platform/backends/gl/RenderProbes.h"

namespace engine::gl {

class FillTest {
 public:
  explicit FillTest(GlResources& resources);
  ~FillTest();
  FillTest(const FillTest&) = delete;
  FillTest& operator=(const FillTest&) = delete;

  // Into the framebuffer bound; `texture` is sampled by the textured pattern.
  void Draw(FillPattern pattern, int width, int height, const std::shared_ptr<Texture>& texture);

 private:
  GlResources& resources_;
  GLuint flat_ = 0, textured_ = 0, vao_ = 0, vbo_ = 0;
};

}  // namespace engine::gl
