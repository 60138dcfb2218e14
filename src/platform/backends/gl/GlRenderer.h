#pragma once
// The OpenGL 3.3 renderer: draws every active camera's view of the scene (sky gradient, lit and
// fogged meshes, merged static scenery, blob shadows, transparent meshes) and then the UI on top,
// in the engine's draw phase. Needs a current GL context (the window makes one). It is also the
// screen-capture device: the last drawn frame as RGB and PNG encoding.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/gl/RenderProbes.h"
#include "platform/backends/gl/ShownFrame.h"
#include "platform/engine/capture/ScreenCapture.h"

namespace engine {
class Texture;
struct RenderStats;
}  // namespace engine

namespace engine::gl {

class GlRenderer : public CaptureDevice {
 public:
  struct Options {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  };

  // Fails (with `error` set) when the context is older than 3.3 or the font cannot be read.
  static std::unique_ptr<GlRenderer> Create(const Options& options, std::string& error);
  ~GlRenderer() override;

  void Draw() override;
  void OnSceneLoaded(int index) override;

  std::optional<RgbImage> ReadFrame() override;
  std::vector<std::uint8_t> EncodePng(const RgbImage& image) override;

  // Keeps a copy of the next drawn frame for ReadFrame after it has been shown.
  void CaptureNextFrame() override;
  // Whether this frame was drawn. A frame that would draw exactly what is on screen (nothing
  // moved, no widget changed) is not; the window shows only drawn frames.
  bool frameDrawn() const { return drawn_; }
  // The share of the window the last drawn frame drew: 1 for a whole frame, less for a frame in
  // which only some meshes moved, drawn only where they are and were (where the window keeps its
  // picture between frames).
  float redrawnShare() const { return redrawnShare_; }
  // The next frame is drawn whole whatever it shows (the window's picture was lost).
  void Invalidate() { forceNext_ = true; }
  // The window calls this right after showing the frame: the back buffer is gone then.
  void FramePresented();

  // With a present thread, frames are drawn into two targets of the window's size instead of
  // the window (`PresentTargets`): the window's back end takes each drawn one with `FinishFrame`
  // (before `FramePresented`) and gives its target back with `ReleaseTarget` once it is shown;
  // `awaitRelease` (optional) blocks until it does, when the renderer wants that target again.
  void DrawThroughTargets(bool on, std::function<std::optional<ReleasedTarget>(int slot)> awaitRelease = {});
  bool drawsThroughTargets() const;
  ShownFrame FinishFrame();
  void ReleaseTarget(const ReleasedTarget& released);

  // The frame-time overlay (F3): the window feeds it the time of every frame.
  void ToggleOverlay() { overlay_ = !overlay_; }
  bool overlayShown() const { return overlay_; }
  void RecordFrameTime(float seconds);

  const char* rendererName() const;

  // For benchmarks: fragments shaded and passed per kind of surface (desktop GL only), the depth
  // pre-pass, and the fill ceiling's frames drawn in place of the scene.
  bool fragmentCountsSupported() const;
  void CountFragments(bool on);  // from the next frame; clears the counts
  const FragmentCounts& fragmentCounts() const;
  void SetDepthPrePass(bool on);
  void DrawFillTest(FillPattern pattern, const std::shared_ptr<Texture>& texture);
  // For soak benchmarks: what is alive now (the GL objects counted by asking the driver about
  // every name up to a bound, so it costs a few milliseconds).
  ResourceCounts resourceCounts() const;
  // For soak benchmarks: with drawing off every frame is only cleared, so the driver draws
  // nothing while the game runs as ever.
  void SetDrawing(bool on) { drawing_ = on; }

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::optional<RgbImage> ReadBackBuffer();
  const std::string* OverlayText();
  void DrawPrepared();
  void PlanRegion(bool still, bool unchanged);
  void DrawWindowSize(int width, int height, RenderStats& stats);
  void SceneSize(int& width, int& height) const;
  unsigned BindWindowTarget(int width, int height);

  std::unique_ptr<Impl> impl_;
  bool overlay_ = false;
  bool drawing_ = true;
  bool inFrame_ = false;
  bool captureNext_ = false;
  bool drawn_ = true;
  bool preparedUndrawn_ = false;
  bool forceNext_ = false;  // this frame was prepared and found equal to the one shown
  float redrawnShare_ = 1.f;
  std::optional<RgbImage> kept_;
};

}  // namespace engine::gl
