// The renderer in an offscreen window: a known scene drawn, captured and checked pixel by pixel.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <functional>

#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/capture/ScreenCapture.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/render/RenderWorld.h"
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

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenGlTestWindow(world, renderer, window));
  }

  // A camera 5 m behind the origin looking along +Z over the sky, a red unlit cube at the origin,
  // and a label in a black box in the top-left corner.
  void BuildScene() {
    SceneObject* cam = SceneObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<engine::Camera>();
    auto red = engine::Material::Create(Color(1, 0, 0));
    red->unlit = true;
    SceneObject::Create("Cube")->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Create(engine::meshes::Box()), red);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>()->referenceResolution = {320, 240};
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    panel->AddComponent<ui::UiRect>()->Place({0, 1}, {10, -10}, {120, 40}, {0, 1});
    panel->AddComponent<ui::Image>(Color::Black());
    SceneObject* label = SceneObject::Create("Label", panel);
    label->AddComponent<ui::UiRect>()->Stretch();
    label->AddComponent<ui::Text>("HELLO", 28.f);
  }

  // Pixels in a region (x, y from the top) that pass a test.
  static int Count(const engine::RgbImage& img, int x0, int y0, int x1, int y1,
                   bool (*pass)(const std::uint8_t*)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pass(img.At(x, y));
    return n;
  }

  // One frame of the window's loop: only a drawn frame is shown. Whether it was drawn.
  bool ShowFrame() {
    world.engine.RunFrame(1.f / 60);
    bool drawn = renderer->frameDrawn();
    if (drawn) window->Present();
    renderer->FramePresented();
    return drawn;
  }

  testing_support::HeadlessWorld world;
  engine::gl::GlRenderer* renderer = nullptr;
  engine::sdl::SdlWindow* window = nullptr;
};

TEST_F(GlRendererTest, AKnownSceneAppearsWhereExpected) {
  BuildScene();
  world.engine.RunFrame(1.f / 60);
  auto frame = engine::ScreenCapture::CaptureScreen();  // still the frame just drawn
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width, 320);
  ASSERT_EQ(frame->height, 240);

  const std::uint8_t* centre = frame->At(160, 120);
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[1], 15);
  EXPECT_LT(centre[2], 15);
  // Its front face, 4.5 m away with a 60 degree view, spans 23 pixels each side, and no further.
  EXPECT_GT(frame->At(160 + 20, 120)[0], 240);
  EXPECT_LT(frame->At(160 + 26, 120)[1], frame->At(160 + 26, 120)[2]);  // sky there
  // Sky above the cube: blue over red; below the level camera's horizon, the horizon's colour
  // (the default light's 186, 206, 226) whether a band or the clear put it there.
  const std::uint8_t* sky = frame->At(250, 20);
  EXPECT_GT(sky[2], sky[0]);
  for (int y : {121, 200, 239}) {
    const std::uint8_t* low = frame->At(250, y);
    EXPECT_EQ(low[0], 186) << y;
    EXPECT_EQ(low[1], 206) << y;
    EXPECT_EQ(low[2], 226) << y;
  }
  // The label: white glyph pixels inside the black box, and black around them.
  int white = Count(*frame, 10, 10, 130, 50,
                    [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
  int black = Count(*frame, 10, 10, 130, 50,
                    [](const std::uint8_t* p) { return p[0] < 20 && p[1] < 20 && p[2] < 20; });
  EXPECT_GT(white, 150);
  EXPECT_GT(black, 2000);
  EXPECT_EQ(Count(*frame, 140, 10, 160, 50,
                  [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
            0);
}

// Loading a scene frees the GPU copies of what the scene before it drew, at once.
TEST_F(GlRendererTest, TheCopiesOfASceneLeftAreFreedWhenTheNextLoads) {
  world.engine.scenes().Register(0, "Cube", [this] { BuildScene(); });
  world.engine.scenes().Register(1, "Empty",
                                 [] { SceneObject::Create("Camera")->AddComponent<engine::Camera>(); });
  world.engine.LoadScene("Cube");
  ShowFrame();
  engine::gl::ResourceCounts drawn = renderer->resourceCounts();
  ASSERT_GE(drawn.meshes, 1);
  world.engine.LoadScene("Empty");
  ShowFrame();
  engine::gl::ResourceCounts after = renderer->resourceCounts();
  EXPECT_EQ(after.meshes, 0);
  EXPECT_LT(after.glBuffers, drawn.glBuffers);
  EXPECT_LT(after.glVertexArrays, drawn.glVertexArrays);
}

TEST_F(GlRendererTest, AFrameIsKeptForCaptureAfterItWasShown) {
  BuildScene();
  renderer->CaptureNextFrame();
  world.engine.RunFrame(1.f / 60);
  window->Present();
  renderer->FramePresented();
  auto frame = engine::ScreenCapture::CaptureScreen();
  ASSERT_TRUE(frame);
  EXPECT_GT(frame->At(160, 120)[0], 240);

  // PNG bytes decode back to the same pixels.
  auto png = engine::ScreenCapture::EncodePng(*frame);
  ASSERT_GT(png.size(), 8u);
  int w = 0, h = 0, n = 0;
  unsigned char* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 3);
  ASSERT_TRUE(back);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_EQ(0, std::memcmp(back, frame->rgb.data(), frame->rgb.size()));
  stbi_image_free(back);
}

TEST_F(GlRendererTest, AThousandPiecesOfScenerySpendAFewDrawCalls) {
  BuildScene();
  auto box = engine::Mesh::Create(engine::meshes::Box({0.2f, 0.2f, 0.2f}));
  std::shared_ptr<engine::Material> kinds[4] = {
      engine::Material::Create(Color(0.2f, 0.6f, 0.2f)), engine::Material::Create(Color(0.4f, 0.4f, 0.4f)),
      engine::Material::Create(Color(0.9f, 0.9f, 0.9f)), engine::Material::Create(Color(0.8f, 0.1f, 0.1f))};
  for (int i = 0; i < 1200; ++i) {
    SceneObject* o = SceneObject::Create("Piece");
    o->transform().SetPosition({(i % 40) * 0.3f + 0.5f, -2.f, (i / 40) * 0.3f});  // one 250 m cell
    o->AddComponent<engine::MeshRenderer>(box, kinds[i % 4])->isStatic = true;
  }
  world.Frames(1);
  renderer->OnSceneLoaded(0);  // as after a scene load: merge the scenery
  world.engine.RunFrame(1.f / 60);
  const auto& stats = engine::RenderWorld::stats();
  // Four batches, the cube, the sky and the UI.
  EXPECT_LE(stats.drawCalls, 8);
  EXPECT_GE(stats.triangles, 1200 * 12);
}

TEST_F(GlRendererTest, ADisabledCameraDrawsNothingAndTheScreenFollowsTheWindow) {
  BuildScene();
  SceneObject::Find("Camera")->SetActive(false);
  world.engine.RunFrame(1.f / 60);
  auto frame = engine::ScreenCapture::CaptureScreen();
  ASSERT_TRUE(frame);
  EXPECT_LT(frame->At(160, 120)[0], 10);  // no camera: black behind the UI
  EXPECT_EQ(world.engine.screenWidth(), window->drawableWidth());
  EXPECT_EQ(world.engine.screenHeight(), window->drawableHeight());
}

TEST_F(GlRendererTest, AFrameLikeTheOneShownIsNotDrawnAndAnyChangeIsDrawn) {
  BuildScene();
  SceneObject* cube = SceneObject::Find("Cube");
  auto* material = cube->GetComponent<engine::MeshRenderer>()->material.get();
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"the cube moves",
       [&] {
         cube->transform().SetPosition({0.5f, 0, 0});
       }},
      {"the camera turns",
       [] {
         SceneObject::Find("Camera")->transform().SetEulerAngles({0, 5, 0});
       }},
      {"a material's colour", [&] { material->color = Color(0, 1, 0); }},
      {"a texture on it",
       [&] {
         engine::Image grey(4, 4);
         for (int i = 0; i < 16; ++i) grey.SetPixel(i % 4, i / 4, Color(0.5f, 0.5f, 0.5f));
         material->texture = engine::Texture::Create(std::move(grey));
       }},
      {"its mip levels no longer blended", [&] { material->texture->blendMipLevels = false; }},
      {"a label's text", [] { SceneObject::Find("Label")->GetComponent<ui::Text>()->text = "HI"; }},
      {"a panel's colour",
       [] { SceneObject::Find("Panel")->GetComponent<ui::Image>()->color = Color::White(); }},
      {"the cube is switched off", [&] { cube->SetActive(false); }},
  };
  EXPECT_TRUE(ShowFrame());
  EXPECT_FALSE(ShowFrame());
  for (const Case& c : cases) {
    c.apply();
    EXPECT_TRUE(ShowFrame()) << c.change;
    EXPECT_FALSE(ShowFrame()) << "after " << c.change;
  }
  renderer->Invalidate();  // the window was uncovered: its picture is drawn again
  EXPECT_TRUE(ShowFrame());
  EXPECT_FALSE(ShowFrame());
}

// A frame at rest in which only some meshes change is drawn only where they are and were, over
// the frame shown, and gives exactly the picture a whole redraw of the same frame gives: each
// case's frame against the same frame drawn whole, byte for byte (the scissor decides only which
// pixels are written, never their values, so no tolerance is allowed).
TEST_F(GlRendererTest, AFrameDrawnOnlyWhereItChangedIsTheSameAsOneDrawnWhole) {
  SceneObject* cam = SceneObject::Create("Camera");
  cam->transform().SetPosition({0, 2.5f, -7});
  cam->transform().LookAt({0, 0.5f, 0});
  cam->AddComponent<engine::Camera>();  // the sky behind a floor and a wall
  auto piece = [](const char* name, engine::MeshData mesh, Color colour, engine::Vector3 at) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(std::move(mesh)),
                                          engine::Material::Create(colour));
    return o;
  };
  piece("Floor", engine::meshes::Plane(12, 12, 4, 4), Color(0.4f, 0.42f, 0.5f), {0, 0, 0});
  piece("Wall", engine::meshes::Box({12, 4, 0.2f}), Color(0.3f, 0.3f, 0.35f), {0, 2, 4});
  SceneObject* box =
      piece("Box", engine::meshes::Box({1.6f, 0.8f, 1.f}), Color(0.9f, 0.3f, 0.1f), {0, 0.4f, 0});
  box->AddComponent<engine::BlobShadow>()->size = {1.8f, 1.2f};
  SceneObject* post =
      piece("Post", engine::meshes::Cylinder(0.2f, 1.5f, 12), Color(0.2f, 0.8f, 0.3f), {-1.5f, 0.75f, 0});
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>()->referenceResolution = {320, 240};
  SceneObject* panel = SceneObject::Create("Panel", canvas);  // translucent, over the box
  panel->AddComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, -10}, {120, 40});
  panel->AddComponent<ui::Image>(Color(0, 0, 0, 0.5f));
  SceneObject* label = SceneObject::Create("Label", panel);
  label->AddComponent<ui::UiRect>()->Stretch();
  label->AddComponent<ui::Text>("ONYX", 20.f);

  auto* material = box->GetComponent<engine::MeshRenderer>()->material.get();
  float turn = 0;
  struct Case {
    const char* change;
    int frames;  // drawn one over another before the comparison
    bool whole;  // anything but meshes and shadows changed: the frame is drawn whole
    std::function<void()> apply;
  };
  auto turnBox = [&] { box->transform().SetEulerAngles({0, turn += 3.3f, 0}); };
  const Case cases[] = {
      {"the box turns", 8, false, turnBox},
      {"the box slides", 3, false,
       [&] { box->transform().SetPosition(box->transform().position() + engine::Vector3(0.3f, 0, 0)); }},
      {"the box's colour", 1, false, [&] { material->color = Color(0.1f, 0.3f, 0.9f); }},
      {"the post is switched off", 1, false, [&] { post->SetActive(false); }},
      {"the box turns and the label changes", 1, true,
       [&] {
         turnBox();
         label->GetComponent<ui::Text>()->text = "HYDRA";
       }},
      {"the box turns and the camera moves", 1, true,
       [&] {
         turnBox();
         cam->transform().SetPosition({0.2f, 2.5f, -7});
       }},
  };
  auto frame = [&] {
    world.engine.RunFrame(1.f / 60);
    auto picture = engine::ScreenCapture::CaptureScreen();
    window->Present();
    renderer->FramePresented();
    return picture;
  };
  frame();
  for (const Case& c : cases) {
    renderer->Invalidate();  // the first frame like one drawn whole is drawn whole too, and noted
    auto shown = frame();
    ASSERT_TRUE(shown);
    std::optional<engine::RgbImage> part;
    for (int i = 0; i < c.frames; ++i) {
      c.apply();
      part = frame();
      ASSERT_TRUE(part);
      if (c.whole) {
        EXPECT_EQ(renderer->redrawnShare(), 1.f) << c.change;
      } else {
        EXPECT_GT(renderer->redrawnShare(), 0.f) << c.change;
        EXPECT_LT(renderer->redrawnShare(), 0.5f) << c.change;
      }
    }
    renderer->Invalidate();
    auto whole = frame();
    ASSERT_TRUE(whole);
    EXPECT_EQ(renderer->redrawnShare(), 1.f);
    int changed = 0, differ = 0;
    for (std::size_t i = 0; i < whole->rgb.size(); i += 3) {
      changed += std::memcmp(&shown->rgb[i], &whole->rgb[i], 3) != 0;
      differ += std::memcmp(&part->rgb[i], &whole->rgb[i], 3) != 0;
    }
    EXPECT_GT(changed, 100) << c.change << " shows";
    EXPECT_EQ(differ, 0) << c.change << ": pixels unlike the whole redraw";
  }
}

TEST_F(GlRendererTest, AFrameLeftUndrawnIsStillCapturedAsShown) {
  BuildScene();
  ShowFrame();
  world.engine.RunFrame(1.f / 60);
  ASSERT_FALSE(renderer->frameDrawn());
  auto frame = engine::ScreenCapture::CaptureScreen();  // within the frame: drawn now
  ASSERT_TRUE(frame);
  EXPECT_GT(frame->At(160, 120)[0], 240);
  EXPECT_TRUE(renderer->frameDrawn());  // so the window shows it
  window->Present();
  renderer->FramePresented();

  renderer->CaptureNextFrame();  // a screenshot script asks before the frame
  EXPECT_TRUE(ShowFrame());
  frame = engine::ScreenCapture::CaptureScreen();
  ASSERT_TRUE(frame);
  EXPECT_GT(frame->At(160, 120)[0], 240);
}

TEST_F(GlRendererTest, ALargeStaticMeshIsCutIntoCellsAndOnlyThoseInViewAreDrawn) {
  BuildScene();
  // A kilometre of ground in one piece, as a track's ground is built.
  SceneObject* ground = SceneObject::Create("Ground");
  ground->transform().SetPosition({0, -1, 0});
  ground
      ->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(engine::meshes::Plane(1000, 1000, 40, 40)),
                                           engine::Material::Create(Color(0.2f, 0.6f, 0.2f)))
      ->isStatic = true;
  world.Frames(1);
  renderer->OnSceneLoaded(0);
  const auto& batches = engine::RenderWorld::staticBatches();
  ASSERT_GE(batches.size(), 16u);  // 250 m cells
  int triangles = 0;
  for (const auto& b : batches) triangles += static_cast<int>(b.mesh->data().indices.size() / 3);
  EXPECT_EQ(triangles, 40 * 40 * 2);
  ShowFrame();
  // Looking along +Z from near the middle: the cells behind the camera are left out.
  EXPECT_LT(engine::RenderWorld::stats().drawCalls, static_cast<int>(batches.size()));
}

TEST_F(GlRendererTest, AFarRendererDrawsItsCoarserLevel) {
  BuildScene();
  auto green = engine::Material::Create(Color(0.2f, 0.6f, 0.2f));
  SceneObject* hill = SceneObject::Create("Hill");
  auto* r = hill->AddComponent<engine::MeshRenderer>(
      engine::Mesh::Create(engine::meshes::Plane(20, 20, 20, 20)), green);
  r->isStatic = true;  // a renderer with levels is drawn on its own all the same
  r->lods = {{engine::Mesh::Create(engine::meshes::Plane(20, 20, 4, 4)), 100.f},
             {engine::Mesh::Create(engine::meshes::Plane(20, 20, 1, 1)), 300.f}};
  world.Frames(1);
  renderer->OnSceneLoaded(0);
  EXPECT_TRUE(engine::RenderWorld::staticBatches().empty());
  // Nearest, then past the first level's distance, then past the second's: the cube and the
  // label stay, so the triangles drawn change by the hill's alone.
  int drawn[3];
  const float places[3] = {10, 150, 400};
  for (int i = 0; i < 3; ++i) {
    hill->transform().SetPosition({0, -2, places[i]});
    ShowFrame();
    drawn[i] = engine::RenderWorld::stats().triangles;
  }
  EXPECT_EQ(drawn[0] - drawn[1], 800 - 32);
  EXPECT_EQ(drawn[1] - drawn[2], 32 - 2);
}

}  // namespace

TEST_F(GlRendererTest, ASmallerRenderScaleStretchesTheSceneAndKeepsTheHudSharp) {
  BuildScene();
  world.engine.RunFrame(1.f / 60);
  auto full = engine::ScreenCapture::CaptureScreen();
  ASSERT_TRUE(full);
  for (float scale : {0.7f, 0.5f}) {
    world.engine.renderScale().Set(scale);
    world.engine.RunFrame(1.f / 60);
    auto frame = engine::ScreenCapture::CaptureScreen();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 320) << "the picture fills the window";
    EXPECT_GT(frame->At(160, 120)[0], 240) << scale;
    EXPECT_GT(frame->At(160 + 20, 120)[0], 200) << "the cube keeps its place and size at " << scale;
    EXPECT_LT(frame->At(160 + 27, 120)[0], frame->At(160 + 27, 120)[2]) << scale;
    // The label in its opaque box is drawn at the window's own size: the same to the pixel.
    int differ = 0;
    for (int y = 10; y < 50; ++y)
      for (int x = 10; x < 130; ++x) differ += std::memcmp(frame->At(x, y), full->At(x, y), 3) != 0;
    EXPECT_EQ(differ, 0) << scale;
  }
}

TEST_F(GlRendererTest, FragmentCountsSayWhatEachKindOfSurfaceShadedAndShowed) {
  if (!renderer->fragmentCountsSupported()) GTEST_SKIP() << "no pipeline statistics on this GL";
  BuildScene();
  ShowFrame();
  renderer->CountFragments(true);
  renderer->Invalidate();
  ShowFrame();
  const engine::gl::FragmentCounts& c = renderer->fragmentCounts();
  using Kind = engine::gl::DrawCategory;
  auto at = [](const auto& a, Kind k) { return a[static_cast<std::size_t>(k)]; };
  EXPECT_EQ(c.frames, 1);
  // The cube's face is about 46 pixels square. The camera looks level, so the lower half is the
  // horizon's colour from the clear and the sky is drawn over the upper half only, passing
  // wherever the cube's upper half is not.
  EXPECT_NEAR(at(c.passed, Kind::Moving), 46.0 * 46, 46.0 * 8);
  EXPECT_GE(at(c.runs, Kind::Moving), at(c.passed, Kind::Moving));
  EXPECT_NEAR(at(c.passed, Kind::Sky), 320.0 * 120 - at(c.passed, Kind::Moving) / 2, 320.0 * 4);
  EXPECT_GE(at(c.runs, Kind::Sky), 320.0 * 120 * 0.99);
  EXPECT_LE(at(c.runs, Kind::Sky), 320.0 * 240 * 0.8) << "a block on a band's diagonal counts twice";
  EXPECT_GE(at(c.passed, Kind::Ui), 120.0 * 40) << "the box, and the glyphs over it";
  EXPECT_LE(at(c.passed, Kind::Ui), 120.0 * 40 * 2.5);
  EXPECT_EQ(at(c.runs, Kind::Ground) + at(c.runs, Kind::Static), 0);
}
