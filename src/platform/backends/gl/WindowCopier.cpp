#include "platform/backends/gl/WindowCopier.h"

#include "platform/backends/gl/GlApi.h"

namespace engine::gl {

WindowCopier::~WindowCopier() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

void WindowCopier::WaitReady(ShownFrame& frame) {
  auto ready = static_cast<GLsync>(frame.ready);
  if (!ready) return;
  // The renderer flushed after the fence, so it is reached without this context's help.
  while (glClientWaitSync(ready, 0, 1'000'000'000) == GL_TIMEOUT_EXPIRED) {
  }
}

ReleasedTarget WindowCopier::Copy(ShownFrame& frame, int width, int height) {
  WaitReady(frame);
  if (frame.ready) glDeleteSync(static_cast<GLsync>(frame.ready));
  frame.ready = nullptr;
  // Framebuffer objects are not shared between contexts: this one is ours, and the target is
  // attached again each time (a name the other context wrote is seen anew once attached).
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
#ifndef __EMSCRIPTEN__
    // Read as the renderer's own framebuffer drew it (rows top first): no flip on the way.
    if (frame.rowsTopFirst) glFramebufferParameteri(GL_READ_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
#endif
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  if (frame.colourIsTexture)
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.colour, 0);
  else
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frame.colour);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  // Same size, same layout and no filter: Mesa's software drivers copy the memory.
  const bool same = frame.width == width && frame.height == height;
  glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  // Let go of the target, so a resize on the renderer's side frees its storage.
  if (frame.colourIsTexture)
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  else
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  ReleasedTarget released{frame.slot, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)};
  return released;
}

}  // namespace engine::gl
