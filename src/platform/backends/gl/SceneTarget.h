#pragma once
// An off-screen colour and depth buffer the 3D scene is drawn into when it is drawn at less than
// the window's size, then stretched over the window with a linear filter.

#include "platform/backends/gl/GlApi.h"

namespace engine::gl {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Makes the buffer `width` x `height` (kept while the size stays) and draws into it.
  void Bind(int width, int height);
  // Stretches it over the window's `width` x `height` and draws into the window again.
  void Present(int width, int height);

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::gl
