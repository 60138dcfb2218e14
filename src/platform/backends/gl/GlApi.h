#pragma once
// The GL entry points: libepoxy on the desktop (GL 3.3 core), the system's GLES 3.0 headers in
// the browser (WebGL 2). The shaders are written inside GLSL ES 3.00 so both run them.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// The browser bounds the frames in flight itself and refuses a fence wait with a timeout.
inline constexpr bool kUseFrameFences = false;
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
// WebGL reads back only RGBA.
inline constexpr int kReadBackChannels = 4;
#else
inline constexpr bool kUseFrameFences = true;
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr int kReadBackChannels = 3;
#endif

}  // namespace engine::gl
