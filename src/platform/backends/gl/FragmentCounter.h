#pragma once
// Counts, per kind of surface, how many fragments the rasteriser shaded and how many passed the
// depth test, with pipeline-statistics and occlusion queries. Desktop GL only (the queries are
// not in GLSL ES 3.0 / WebGL2): `supported()` says whether the context offers them. For
// benchmarks: reading the counts each frame waits for the frame to finish.

#include "platform/backends/gl/GlApi.h"

#include <cstdint>
#include <vector>

#include "platform/backends/gl/RenderProbes.h"

namespace engine::gl {

class FragmentCounter {
 public:
  FragmentCounter();
  ~FragmentCounter();
  FragmentCounter(const FragmentCounter&) = delete;
  FragmentCounter& operator=(const FragmentCounter&) = delete;

  bool supported() const { return supported_; }
  // Counting starts and stops with the next frame; turning it on clears the totals.
  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }
  // What the following draws are, until the next call; a no-op while counting is off.
  void Begin(DrawCategory category);
  // Ends the frame's queries and adds their results to the totals.
  void EndFrame();
  const FragmentCounts& totals() const { return totals_; }

 private:
  struct Pair {
    GLuint runs = 0, passed = 0;
    DrawCategory category = DrawCategory::Sky;
  };
  void EndCurrent();

  bool supported_ = false, enabled_ = false, running_ = false;
  std::vector<Pair> pool_;
  std::size_t used_ = 0;
  DrawCategory current_ = DrawCategory::Count;
  FragmentCounts totals_;
};

}  // namespace engine::gl
