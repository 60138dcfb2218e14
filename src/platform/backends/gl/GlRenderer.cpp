#include "platform/backends/gl/GlRenderer.h"

#include "platform/backends/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

#include "platform/backends/gl/ContextLock.h"
#include "platform/backends/gl/FillTest.h"
#include "platform/backends/gl/FragmentCounter.h"
#include "platform/backends/gl/FrameKey.h"
#include "platform/backends/gl/GlScene.h"
#include "platform/backends/gl/GlUi.h"
#include "platform/backends/gl/PresentTargets.h"
#include "platform/backends/gl/RegionRedraw.h"
#include "platform/backends/gl/SceneTarget.h"
#include "platform/backends/png/PngEncoder.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/render/RenderWorld.h"

namespace engine::gl {

struct GlRenderer::Impl {
  GlResources resources;
  FontAtlas atlas;
  FragmentCounter counter;
  SceneTarget target;
  std::unique_ptr<PresentTargets> present;  // none: frames are drawn into the window
  std::unique_ptr<FillTest> fill;
  std::unique_ptr<GlScene> scene;
  std::unique_ptr<GlUi> ui;
  std::uint64_t frames = 0;
  std::vector<float> frameTimes = std::vector<float>(120, 0.f);
  std::size_t frameTimeNext = 0;
  std::string overlayText;
  double overlayUpdatedAt = -1.0;
  // One fence per shown frame, oldest first: the driver may run at most this many frames ahead.
  std::deque<GLsync> inFlight;
  // What the frame on screen was made from, and what it cost to draw.
  FrameKey key, shownKey;
  bool anyShown = false;
  RenderStats shownStats;
  // What the meshes and shadows draw, apart from the rest of the frame's key. A frame whose
  // cameras, light and UI are the shown one's is drawn only inside `region`, the box of what
  // moved, where the window keeps its picture.
  FrameKey pieces, shownPieces;
  FrameDamage damage;
  std::optional<ScreenBox> region;
  std::optional<bool> windowKeeps;
};

namespace {
constexpr std::size_t kFramesInFlight = 2;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const Options& options, std::string& error) {
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
#endif
  auto impl = std::make_unique<Impl>();
  if (!impl->atlas.Load(options.fontPath, options.boldFontPath, error)) return nullptr;
  impl->scene = std::make_unique<GlScene>(impl->resources, impl->counter);
  impl->ui = std::make_unique<GlUi>(impl->resources, impl->atlas);
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() {
  for (GLsync fence : impl_->inFlight) glDeleteSync(fence);
}

const char* GlRenderer::rendererName() const {
  return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

bool GlRenderer::fragmentCountsSupported() const {
  return impl_->counter.supported();
}

void GlRenderer::CountFragments(bool on) {
  impl_->counter.SetEnabled(on);
}

const FragmentCounts& GlRenderer::fragmentCounts() const {
  return impl_->counter.totals();
}

void GlRenderer::SetDepthPrePass(bool on) {
  impl_->scene->SetDepthPrePass(on);
  forceNext_ = true;
}

void GlRenderer::DrawFillTest(FillPattern pattern, const std::shared_ptr<Texture>& texture) {
  ContextLock lock(impl_->present != nullptr);
  Engine& engine = Engine::Current();
  if (!impl_->fill) impl_->fill = std::make_unique<FillTest>(impl_->resources);
  BindWindowTarget(engine.screenWidth(), engine.screenHeight());
  impl_->fill->Draw(pattern, engine.screenWidth(), engine.screenHeight(), texture);
  drawn_ = true;
  inFrame_ = true;
  impl_->anyShown = false;  // the next real frame is drawn whatever it shows
}

// The 3D scene's size: the window's, or its render-scale share of it.
void GlRenderer::SceneSize(int& w, int& h) const {
  Engine& engine = Engine::Current();
  const float s = engine.renderScale().value();
  w = engine.screenWidth();
  h = engine.screenHeight();
  if (s < 1.f) {
    w = std::max(1, static_cast<int>(std::lround(w * s)));
    h = std::max(1, static_cast<int>(std::lround(h * s)));
  }
}

void GlRenderer::OnSceneLoaded(int) {
  ContextLock lock(impl_->present != nullptr);
  RenderWorld::RebuildStaticBatches();
  // The scene just left took its meshes and textures with it: their GPU copies go now, not up to
  // ten seconds later beside the new scene's (on a software driver they are heap memory).
  impl_->resources.Collect();
}

void GlRenderer::RecordFrameTime(float seconds) {
  impl_->frameTimes[impl_->frameTimeNext] = seconds;
  impl_->frameTimeNext = (impl_->frameTimeNext + 1) % impl_->frameTimes.size();
}

const std::string* GlRenderer::OverlayText() {
  if (!overlay_) return nullptr;
  double now = Engine::Current().clock().unscaledTime;
  if (now - impl_->overlayUpdatedAt >= 0.5 || impl_->overlayText.empty()) {
    float sum = 0, worst = 0;
    int n = 0;
    for (float t : impl_->frameTimes)
      if (t > 0) sum += t, worst = std::max(worst, t), ++n;
    float avg = n ? sum / n : 0.f;
    const RenderStats& stats = impl_->shownStats;
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  %.2f ms avg  %.2f ms worst  %d draws  %d tris",
                  avg > 0 ? 1.f / avg : 0.f, avg * 1000.f, worst * 1000.f, stats.drawCalls, stats.triangles);
    impl_->overlayText = line;
    impl_->overlayUpdatedAt = now;
  }
  return &impl_->overlayText;
}

// Prepares the frame and draws it only when it would differ from the one on screen: a paused
// race or a still menu costs its preparation, not a software renderer's pixels.
void GlRenderer::Draw() {
  ContextLock lock(impl_->present != nullptr);
  if (!drawing_) {
    BindWindowTarget(Engine::Current().screenWidth(), Engine::Current().screenHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawn_ = inFrame_ = true;
    impl_->anyShown = false;  // the window no longer shows the frame drawn last
    return;
  }
  Engine& engine = Engine::Current();
  const int w = engine.screenWidth(), h = engine.screenHeight();
  if (RenderWorld::staticDirty()) RenderWorld::RebuildStaticBatches();
  FrameKey& key = impl_->key;
  key.Clear();
  key.Add(w);
  key.Add(h);
  key.Add(RenderWorld::staticRevision());
  int sw = w, sh = h;
  SceneSize(sw, sh);
  key.Add(sw);
  key.Add(sh);
  FrameKey& pieces = impl_->pieces;
  pieces.Clear();
  impl_->scene->Prepare(sw, sh, key, &pieces);
  impl_->ui->Prepare(h, OverlayText(), key);
  if (++impl_->frames % 600 == 0) impl_->resources.Collect();

  const bool still = impl_->anyShown && key == impl_->shownKey;
  const bool unchanged = still && pieces == impl_->shownPieces;
  impl_->shownKey.Swap(key);
  impl_->shownPieces.Swap(pieces);
  if (unchanged && !captureNext_ && !forceNext_) {
    drawn_ = false;
    preparedUndrawn_ = true;
    RenderWorld::stats() = impl_->shownStats;
    return;
  }
  PlanRegion(still && sw == w && sh == h, unchanged);
  DrawPrepared();
}

// Only the meshes and shadows changed, and the window still holds the frame shown: the frame is
// drawn only where they changed. Anything else, or a frame that must be drawn whole (the window
// was exposed), is drawn whole. Damage found nowhere while the frame's pieces changed is
// something this does not follow: drawn whole too.
void GlRenderer::PlanRegion(bool still, bool unchanged) {
  Impl& m = *impl_;
  m.region.reset();
  if (!m.windowKeeps) m.windowKeeps = WindowKeepsItsPicture();
  // A present target holds the frame before last, not the one shown: drawn whole.
  if (!still || !*m.windowKeeps || impl_->present) {
    m.damage.Forget();
    return;
  }
  m.damage.Record();
  Engine& engine = Engine::Current();
  std::optional<ScreenBox> box = m.damage.Changed(engine.screenWidth(), engine.screenHeight());
  if (box && !forceNext_ && (unchanged || !box->empty())) m.region = box;
  m.damage.MarkShown();
}

// The window-sized frame, all of it or only its changed box.
void GlRenderer::DrawWindowSize(int w, int h, RenderStats& stats) {
  const std::optional<ScreenBox>& clip = impl_->region;
  redrawnShare_ = clip ? static_cast<float>(clip->width) * clip->height / (static_cast<float>(w) * h) : 1.f;
  if (clip && clip->empty()) return;
  impl_->scene->SetClip(clip);
  impl_->scene->Render(w, h, stats);
  impl_->scene->SetClip(std::nullopt);
  impl_->counter.Begin(DrawCategory::Ui);
  if (clip) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip->x, clip->y, clip->width, clip->height);
  }
  impl_->ui->Render(w, h, stats);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawPrepared() {
  Engine& engine = Engine::Current();
  const int w = engine.screenWidth(), h = engine.screenHeight();
  RenderStats& stats = RenderWorld::stats();
  stats = {};
  int sw = w, sh = h;
  SceneSize(sw, sh);
  const GLuint window = BindWindowTarget(w, h);
  if (sw == w && sh == h) {
    DrawWindowSize(w, h, stats);
  } else {
    // A smaller scene, stretched over the window; the HUD is drawn on top at full size.
    redrawnShare_ = 1.f;
    impl_->target.Bind(sw, sh);
    impl_->scene->Render(sw, sh, stats);
    impl_->target.Present(w, h, window);
    impl_->counter.Begin(DrawCategory::Ui);
    impl_->ui->Render(w, h, stats);
  }
  impl_->counter.EndFrame();
  impl_->shownStats = stats;
  impl_->anyShown = true;
  drawn_ = true;
  preparedUndrawn_ = false;
  forceNext_ = false;
  inFrame_ = true;
  if (captureNext_) {
    kept_ = ReadBackBuffer();
    captureNext_ = false;
  }
}

void GlRenderer::CaptureNextFrame() {
  captureNext_ = true;
}

void GlRenderer::FramePresented() {
  ContextLock lock(impl_->present != nullptr);
  inFrame_ = false;
  preparedUndrawn_ = false;
  if (!drawn_ || !kUseFrameFences) return;
  // A software driver (and some GPU drivers without vsync) accept frames faster than they draw
  // them and keep every queued frame's commands and buffers: uncapped, memory grows without bound
  // and input lags behind the picture. Waiting for the frame before last keeps two in flight.
  impl_->inFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  while (impl_->inFlight.size() > kFramesInFlight) {
    GLsync oldest = impl_->inFlight.front();
    impl_->inFlight.pop_front();
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(oldest);
  }
}

// Where this frame is drawn: the window's back buffer, or this frame's present target.
unsigned GlRenderer::BindWindowTarget(int width, int height) {
  if (!impl_->present) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
  }
  impl_->present->Begin(width, height);
  return impl_->present->framebuffer();
}

void GlRenderer::DrawThroughTargets(bool on, std::function<std::optional<ReleasedTarget>(int)> awaitRelease) {
  if (on && !impl_->present) impl_->present = std::make_unique<PresentTargets>();
  if (!on) impl_->present.reset();
  if (impl_->present) impl_->present->awaitRelease = std::move(awaitRelease);
  forceNext_ = true;
}

bool GlRenderer::drawsThroughTargets() const {
  return impl_->present != nullptr;
}

ShownFrame GlRenderer::FinishFrame() {
  ContextLock lock(impl_->present != nullptr);
  return impl_->present ? impl_->present->Finish() : ShownFrame{};
}

void GlRenderer::ReleaseTarget(const ReleasedTarget& released) {
  ContextLock lock(impl_->present != nullptr);
  if (impl_->present)
    impl_->present->Release(released);
  else if (released.done)
    glDeleteSync(static_cast<GLsync>(released.done));
}

ResourceCounts GlRenderer::resourceCounts() const {
  ContextLock lock(impl_->present != nullptr);
  ResourceCounts c;
  c.meshes = impl_->resources.meshCount();
  c.textures = impl_->resources.textureCount();
  c.glyphs = impl_->atlas.glyphCount();
  // A driver may hand out names from the lowest free one or above the highest ever used: the
  // bound covers both (a fresh name, or 65,536 when that is lower).
  auto count = [](auto is, auto gen, auto del) {
    GLuint fresh = 0;
    gen(1, &fresh);
    del(1, &fresh);
    int n = 0;
    for (GLuint name = 1, end = std::max<GLuint>(fresh, 1u << 16); name < end; ++name) n += is(name) ? 1 : 0;
    return n;
  };
  c.glBuffers = count(glIsBuffer, glGenBuffers, glDeleteBuffers);
  c.glTextures = count(glIsTexture, glGenTextures, glDeleteTextures);
  c.glVertexArrays = count(glIsVertexArray, glGenVertexArrays, glDeleteVertexArrays);
  c.glFramebuffers = count(glIsFramebuffer, glGenFramebuffers, glDeleteFramebuffers);
  c.glRenderbuffers = count(glIsRenderbuffer, glGenRenderbuffers, glDeleteRenderbuffers);
  for (GLuint name = 1; name < (1u << 16); ++name) c.glPrograms += glIsProgram(name) ? 1 : 0;
  return c;
}

std::optional<RgbImage> GlRenderer::ReadBackBuffer() {
  Engine& engine = Engine::Current();
  RgbImage img;
  img.width = engine.screenWidth();
  img.height = engine.screenHeight();
  if (img.width <= 0 || img.height <= 0) return std::nullopt;
  const std::size_t pixels = static_cast<std::size_t>(img.width) * img.height;
  std::vector<std::uint8_t> raw(pixels * kReadBackChannels);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (impl_->present) {
    // The frame is in its present target until the present thread copies it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->present->framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  } else {
    glReadBuffer(GL_BACK);
  }
  glReadPixels(0, 0, img.width, img.height, kReadBackChannels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
               raw.data());
  // GL rows run from the bottom; ours from the top. Alpha, where read, is dropped.
  img.rgb.resize(pixels * 3);
  const std::size_t w = static_cast<std::size_t>(img.width);
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* from = &raw[static_cast<std::size_t>(img.height - 1 - y) * w * kReadBackChannels];
    std::uint8_t* to = &img.rgb[static_cast<std::size_t>(y) * w * 3];
    for (std::size_t x = 0; x < w; ++x) std::copy_n(from + x * kReadBackChannels, 3, to + x * 3);
  }
  return img;
}

std::optional<RgbImage> GlRenderer::ReadFrame() {
  ContextLock lock(impl_->present != nullptr);
  // A frame left undrawn because nothing changed is drawn now: the back buffer holds no copy
  // of what is on screen.
  if (preparedUndrawn_) {
    impl_->region.reset();  // drawn whole: the same frame as the one shown
    DrawPrepared();
  }
  if (inFrame_) return ReadBackBuffer();
  return kept_;
}

std::vector<std::uint8_t> GlRenderer::EncodePng(const RgbImage& image) {
  if (image.rgb.size() < static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 3)
    return {};
  return png::EncodeRgb(image.width, image.height, image.rgb.data());
}

}  // namespace engine::gl
