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

enum class FillPattern { Empty, Flat, Textured };

}  // namespace engine::gl
