#pragma once
// The GL back end's tests: a small window with the GL renderer added to a headless world's
// engine, and Mesa's driver kept loaded for the leak checker.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

// Mesa's driver is unloaded at exit before the leak checker looks, and what it still held then
// reads as leaked by an unknown module. Keeping it loaded keeps that memory reachable.
inline const bool g_mesaDriverPinned = [] {
  for (const char* so : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    if (dlopen(so, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL)) return true;
  return false;
}();

// A 320x240 window and the GL renderer, both systems of `world`'s engine.
inline void OpenGlTestWindow(HeadlessWorld& world, engine::gl::GlRenderer*& renderer,
                             engine::sdl::SdlWindow*& window) {
  static_cast<void>(g_mesaDriverPinned);  // loaded and pinned before the window's driver
  std::string error;
  auto w = engine::sdl::SdlWindow::Create({320, 240, false, false, "test"}, error);
  ASSERT_TRUE(w) << error;
  auto r = engine::gl::GlRenderer::Create({}, error);
  ASSERT_TRUE(r) << error;
  renderer = world.engine.AddSystem(std::move(r));
  window = world.engine.AddSystem(std::move(w));
}

}  // namespace testing_support
