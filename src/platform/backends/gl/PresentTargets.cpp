/*
 * Begin and Finish bracket a frame, and successive frames alternate between two targets. Finish
 * hands a target out with a fence; Release takes it back with the fence of its copy, which Begin
 * waits on before drawing there again.
 */
#include "platform/backends/gl/PresentTargets.h"

namespace engine::gl {

namespace {
constexpr GLuint64 kWaitNs = 1'000'000'000;

void WaitAndDelete(GLsync& fence) {
  if (!fence) return;
  // Already signalled in practice: the present thread swapped after the copy.
  while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs) == GL_TIMEOUT_EXPIRED) {
  }
  glDeleteSync(fence);
  fence = nullptr;
}
}  // namespace

PresentTargets::~PresentTargets() {
  for (GLsync& fence : released_)
    if (fence) glDeleteSync(fence);
}

void PresentTargets::Begin(int width, int height) {
  if (!begun_) {
    // Only the first Begin of a frame switches targets; current_ starts at 1, so the first frame
    // uses slot 0.
    current_ = 1 - current_;
    if (out_[current_] && awaitRelease)
      if (std::optional<ReleasedTarget> r = awaitRelease(current_)) Release(*r);
    out_[current_] = false;
    WaitAndDelete(released_[current_]);
    begun_ = true;
  }
  targets_[current_].Bind(width, height);
}

ShownFrame PresentTargets::Finish() {
  ShownFrame f;
  const SceneTarget& t = targets_[current_];
  f.slot = current_;
  f.colour = t.colour();
  f.colourIsTexture = t.colourIsTexture();
  f.rowsTopFirst = t.rowsTopFirst();
  f.width = t.width();
  f.height = t.height();
  f.ready = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  begun_ = false;
  out_[current_] = true;
  return f;
}

void PresentTargets::Release(const ReleasedTarget& released) {
  if (released.slot < 0 || released.slot > 1) return;
  out_[released.slot] = false;
  GLsync& fence = released_[released.slot];
  // The fence is owned here from now on, so one still held for the slot is deleted before being
  // replaced.
  if (fence) glDeleteSync(fence);
  fence = static_cast<GLsync>(released.done);
}

}  // namespace engine::gl
