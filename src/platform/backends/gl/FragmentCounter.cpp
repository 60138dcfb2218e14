/*
 * Sums fragment counts by category through a pool of query pairs. Begin closes the running pair
 * and opens another when the category changes; EndFrame closes the last one, reads every pair used
 * and makes the pool available again.
 */
#include "platform/backends/gl/FragmentCounter.h"

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// WebGL has no pipeline statistics: the counter is never enabled in a browser, and its queries
// are never made.
FragmentCounter::FragmentCounter() {
  supported_ = false;
}
FragmentCounter::~FragmentCounter() = default;
void FragmentCounter::SetEnabled(bool) {
  enabled_ = false;
}
void FragmentCounter::Begin(DrawCategory) {}
void FragmentCounter::EndCurrent() {}
void FragmentCounter::EndFrame() {}
#else
FragmentCounter::FragmentCounter() {
  // The query is core from GL 4.6, which epoxy reports as 46; older contexts need the extension.
  supported_ = !epoxy_is_desktop_gl()
                   ? false
                   : epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
}

FragmentCounter::~FragmentCounter() {
  for (Pair& p : pool_) {
    glDeleteQueries(1, &p.runs);
    glDeleteQueries(1, &p.passed);
  }
}

void FragmentCounter::SetEnabled(bool on) {
  enabled_ = on && supported_;
  if (enabled_) totals_ = {};
}

void FragmentCounter::Begin(DrawCategory category) {
  if (!enabled_ || (running_ && category == current_)) return;
  // GL allows one active query per target, so the running pair must end first.
  EndCurrent();
  // Categories A, B, A take three pairs in one frame; the pool grows only when a frame needs more
  // than any before.
  if (used_ == pool_.size()) {
    Pair p;
    glGenQueries(1, &p.runs);
    glGenQueries(1, &p.passed);
    pool_.push_back(p);
  }
  Pair& p = pool_[used_++];
  p.category = category;
  glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, p.runs);
  glBeginQuery(GL_SAMPLES_PASSED, p.passed);
  current_ = category;
  running_ = true;
}

void FragmentCounter::EndCurrent() {
  if (!running_) return;
  glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  glEndQuery(GL_SAMPLES_PASSED);
  running_ = false;
}

void FragmentCounter::EndFrame() {
  // Counting turned off in mid-frame still leaves pairs to close and read, hence the check of
  // used_.
  if (!enabled_ && used_ == 0) return;
  EndCurrent();
  for (std::size_t i = 0; i < used_; ++i) {
    GLuint64 runs = 0, passed = 0;
    glGetQueryObjectui64v(pool_[i].runs, GL_QUERY_RESULT, &runs);
    glGetQueryObjectui64v(pool_[i].passed, GL_QUERY_RESULT, &passed);
    const auto c = static_cast<std::size_t>(pool_[i].category);
    totals_.runs[c] += static_cast<double>(runs);
    totals_.passed[c] += static_cast<double>(passed);
  }
  // Frames that issued no queries stay out of the count, so they do not dilute averages.
  if (used_) ++totals_.frames;
  used_ = 0;
  current_ = DrawCategory::Count;
}
#endif

}  // namespace engine::gl
