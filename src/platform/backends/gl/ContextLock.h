#pragma once
// The window's two GL contexts (the renderer's, and the present thread's that shares its objects)
// call into the driver one at a time. Mesa 22's llvmpipe crashed in the present thread's swap
// while the renderer was drawing on the main thread (a window soak under Xvfb, one run in three);
// with this lock around both, twenty such runs passed. Waiting for a fence needs no lock.

#include <mutex>

namespace engine::gl {

inline std::mutex& SharedContextMutex() {
  static std::mutex m;
  return m;
}

// Holds the lock while it lives, when `shared` (a second context exists); else nothing.
class ContextLock {
 public:
  explicit ContextLock(bool shared) {
    if (shared) lock_ = std::unique_lock<std::mutex>(SharedContextMutex());
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace engine::gl
