#pragma once
// A frame drawn into one of the present targets, as the renderer hands it to the present thread
// (`PresentTargets`, `WindowCopier`). The names are GL's, shared by the two contexts.

namespace engine::gl {

struct ShownFrame {
  int slot = -1;                 // which of the two targets
  unsigned colour = 0;           // the target's colour buffer
  bool colourIsTexture = false;  // else a renderbuffer
  bool rowsTopFirst = false;     // stored as the window stores its rows (`SceneTarget`)
  int width = 0, height = 0;
  void* ready = nullptr;  // a GLsync set after the frame's last command (and flushed)
};

// The present thread has copied a target to the window: `done` (a GLsync, or none) is signalled
// once the copy has read it, and the target may then be drawn into again.
struct ReleasedTarget {
  int slot = -1;
  void* done = nullptr;
};

}  // namespace engine::gl
