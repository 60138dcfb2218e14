// Frames drawn into the present targets and copied to the window, as the present thread shows
// them: the same picture as drawn straight into the window, at every render scale.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/gl/WindowCopier.h"
#include "platform/backends/sdl/SdlPresenter.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/capture/ScreenCapture.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "support/GlTestWindow.h"
#include "support/HeadlessWorld.h"

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

class PresentTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenGlTestWindow(world, renderer, window));
    BuildScene();
  }

  // An unsymmetric picture, so that a flip or a shift shows: a red cube off the centre, the sky's
  // bands, a label in a box in the top-left corner.
  static void BuildScene() {
    SceneObject* cam = SceneObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<engine::Camera>();
    auto red = engine::Material::Create(Color(1, 0, 0));
    SceneObject* cube = SceneObject::Create("Cube");
    cube->transform().SetPosition({1, 0.6f, 0});
    cube->transform().SetEulerAngles({20, 30, 0});
    cube->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(engine::meshes::Box()), red);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>()->referenceResolution = {320, 240};
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    panel->AddComponent<ui::UiRect>()->Place({0, 1}, {10, -10}, {120, 40}, {0, 1});
    panel->AddComponent<ui::Image>(Color::Black());
    SceneObject* label = SceneObject::Create("Label", panel);
    label->AddComponent<ui::UiRect>()->Stretch();
    label->AddComponent<ui::Text>("HELLO", 28.f);
  }

  // The window's back buffer, rows from the top.
  std::vector<std::uint8_t> ReadWindow() const {
    const int w = window->drawableWidth(), h = window->drawableHeight();
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 3), rows(raw.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y) std::copy_n(&raw[(h - 1 - y) * row], row, &rows[y * row]);
    return rows;
  }

  testing_support::HeadlessWorld world;
  engine::gl::GlRenderer* renderer = nullptr;
  engine::sdl::SdlWindow* window = nullptr;
};

TEST_F(PresentTargetsTest, AFrameThroughTheTargetsAndItsCopyIsThePictureDrawnStraight) {
  for (float scale : {1.f, 0.5f}) {
    world.engine.renderScale().Set(scale);
    renderer->DrawThroughTargets(false);
    world.engine.RunFrame(1.f / 60);
    auto straight = engine::ScreenCapture::CaptureScreen();
    ASSERT_TRUE(straight);
    renderer->FramePresented();

    renderer->DrawThroughTargets(true);
    world.engine.RunFrame(1.f / 60);
    ASSERT_TRUE(renderer->frameDrawn()) << "a new way of drawing draws the next frame";
    auto drawn = engine::ScreenCapture::CaptureScreen();  // read from the frame's target
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->rgb, straight->rgb) << "scale " << scale;

    // The present thread's copy, here in the renderer's own context.
    engine::gl::ShownFrame frame = renderer->FinishFrame();
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    engine::gl::ReleasedTarget released;
    {
      engine::gl::WindowCopier copier;
      released = copier.Copy(frame, 320, 240);
    }
    EXPECT_EQ(ReadWindow(), straight->rgb) << "scale " << scale;
    EXPECT_EQ(released.slot, frame.slot);
    renderer->ReleaseTarget(released);
    renderer->FramePresented();
  }
}

TEST_F(PresentTargetsTest, FramesTakeTurnsInTheTwoTargetsWhichFollowTheWindowsSize) {
  renderer->DrawThroughTargets(true);
  engine::gl::WindowCopier copier;
  std::vector<int> slots;
  for (int i = 0; i < 4; ++i) {
    if (i == 2) world.engine.SetScreenSize(200, 100);
    // Something moves each frame, so each is drawn.
    SceneObject::Find("Cube")->transform().SetPosition({0.1f * i, 0, 0});
    world.engine.RunFrame(1.f / 60);
    ASSERT_TRUE(renderer->frameDrawn());
    engine::gl::ShownFrame frame = renderer->FinishFrame();
    slots.push_back(frame.slot);
    EXPECT_EQ(frame.width, i < 2 ? 320 : 200) << "frame " << i;
    EXPECT_EQ(frame.height, i < 2 ? 240 : 100) << "frame " << i;
    renderer->ReleaseTarget(copier.Copy(frame, frame.width, frame.height));
    renderer->FramePresented();
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 0, 1}));
}

// Asked for where the driver cannot have it (the offscreen driver's EGL surface cannot be current
// on two threads), the present thread is refused cleanly and frames are shown as before; where
// the driver does allow it, they are shown from the thread. Either way nothing hangs.
TEST_F(PresentTargetsTest, APresentThreadAskedForEverywhereStartsOrIsRefusedCleanly) {
  testing_support::LogCapture log;
  setenv("NITRO_PRESENT_THREAD", "1", 1);
  {
    engine::sdl::SdlPresenter presenter(*window, *renderer);
    unsetenv("NITRO_PRESENT_THREAD");
    const bool threaded = renderer->drawsThroughTargets();
    EXPECT_TRUE(threaded ? log.Has("Frames are shown from a present thread")
                         : !log.lines.empty() &&
                               log.lines.back().rfind("Frames are shown from the main thread: ", 0) == 0);
    for (int i = 0; i < 5; ++i) {
      SceneObject::Find("Cube")->transform().SetPosition({0.1f * i, 0, 0});
      world.engine.RunFrame(1.f / 60);
      EXPECT_TRUE(presenter.Present(1.f / 60));
      world.engine.RunFrame(1.f / 60);
      EXPECT_FALSE(presenter.Present(1.f / 60)) << "nothing moved: nothing to show";
    }
  }
  // Without its presenter the renderer draws into the window again.
  EXPECT_FALSE(renderer->drawsThroughTargets());
  world.engine.RunFrame(1.f / 60);
  auto frame = engine::ScreenCapture::CaptureScreen();
  ASSERT_TRUE(frame);
  int red = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) red += frame->At(x, y)[0] > 150 && frame->At(x, y)[1] < 60;
  EXPECT_GT(red, 500);
}

}  // namespace
