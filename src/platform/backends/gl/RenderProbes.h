#pragma once
// What the renderer's benchmark probes report, without GL types: fragments shaded and passed
// per kind of surface, and the fill-ceiling patterns.

#include <array>

namespace engine::gl {

enum class DrawCategory { Sky, Ground, Static, Moving, Transparent, Ui, Count };

struct FragmentCounts {
  static constexpr int kCategories = static_cast<int>(DrawCategory::Count);
  std::array<double, kCategories> runs{}, passed{};  // summed over `frames`
  int frames = 0;
};

// Textured: trilinear, as the ground is drawn; NearestMip: bilinear in the nearest mip level;
// Unfiltered: the nearest texel of the nearest level.
// What the renderer holds, for soak benchmarks: its own copies (meshes, textures, glyphs in the
// font atlas) and the GL objects the driver has alive, whoever made them.
struct ResourceCounts {
  int meshes = 0, textures = 0, glyphs = 0;
  int glBuffers = 0, glTextures = 0, glVertexArrays = 0;
  int glFramebuffers = 0, glRenderbuffers = 0, glPrograms = 0;
};

enum class FillPattern { Empty, Flat, Textured, NearestMip, Unfiltered };

}  // namespace engine::gl
