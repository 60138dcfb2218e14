#pragma once
// An off-screen colour and depth buffer the 3D scene is drawn into when it is drawn at less than
// the window's size, then stretched over the window with a linear filter. The present thread's
// frames are drawn into two more of them at the window's size (`PresentTargets`).

#include "platform/backends/gl/GlApi.h"

namespace engine::gl {

class SceneTarget {
 public:
  // `windowOrder`: the colour is a texture laid out in the window's usual byte order (BGRA), so
  // that a same-size copy to the window can be a plain memory copy; else a renderbuffer.
  explicit SceneTarget(bool windowOrder = false) : windowOrder_(windowOrder) {}
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Makes the buffer `width` x `height` (kept while the size stays) and draws into it.
  void Bind(int width, int height);
  // Stretches it over `width` x `height` of the framebuffer `into` (0: the window's) and draws
  // into that again.
  void Present(int width, int height, GLuint into = 0);

  GLuint framebuffer() const { return fbo_; }
  // The colour buffer's name: a texture when made in the window's order, else a renderbuffer.
  GLuint colour() const { return color_; }
  bool colourIsTexture() const { return windowOrder_; }
  // Whether its rows are stored top first, as a window's are (GL_MESA_framebuffer_flip_y).
  bool rowsTopFirst() const { return rowsTopFirst_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  void MakeWindowOrderTexture(int width, int height);
  bool windowOrder_ = false;
  bool rowsTopFirst_ = false;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::gl
