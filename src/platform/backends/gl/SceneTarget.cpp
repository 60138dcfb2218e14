/*
 * Keeps an off-screen framebuffer that the scene can be drawn into at its own resolution. Bind
 * creates or reuses it and directs drawing there; Present then copies its colour to the window,
 * scaled to fit. The stored size decides when the buffers are rebuilt.
 */
#include "platform/backends/gl/SceneTarget.h"

namespace engine::gl {

SceneTarget::~SceneTarget() {
  Release();
}

void SceneTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Clearing the names and size makes a second Release harmless and lets Bind see that nothing is
  // allocated.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void SceneTarget::Bind(int width, int height) {
  if (width != width_ || height != height_) {
    Release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void SceneTarget::Present(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor box would clip the blit too.
  glDisable(GL_SCISSOR_TEST);
  // Depth stays behind; a linear filter is only allowed for colour.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
