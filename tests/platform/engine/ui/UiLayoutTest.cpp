// UI rectangles: anchors and pivots under different screens, stretching, grids and image fills.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GridLayout.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiGeometry.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/HeadlessWorld.h"

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

void ExpectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.width, want.width, 0.01f) << what;
  EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

class UiLayoutTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the world already exists when the canvas
  // is created. No UiSystem is added to the engine: the tests read ScreenRect or call the static
  // Walk themselves.
  UiLayoutTest() {
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
  }
  // Without a parent the element hangs directly under the canvas. The caller still has to Place or
  // Stretch the result, unless a grid lays it out.
  ui::UiRect* Element(const char* name, SceneObject* parent = nullptr) {
    return SceneObject::Create(name, parent ? parent : canvas)->AddComponent<ui::UiRect>();
  }
  testing_support::HeadlessWorld world;
  SceneObject* canvas;
};

TEST_F(UiLayoutTest, AnchorsHoldALayoutOnOtherScreens) {
  // A 100x50 button 20 units in from the top-right corner, a bar stretched along the bottom with
  // 10-unit insets, and a centred panel.
  auto* corner = Element("Corner");
  // The arguments are anchor, offset, size and pivot. At 1280x720 the pivot lands at (1280 - 20,
  // 720 - 20) = (1260, 700); being the top-right corner, it puts the lower left at (1160, 650).
  corner->Place({1, 1}, {-20, -20}, {100, 50}, {1, 1});
  auto* bar = Element("Bar");
  // The two offsets count from different anchors. At 1280 wide, x runs from 0 + 10 to 1280 - 10,
  // so the width is 1260; both anchors have y 0, so the height is 70 - 10 = 60.
  bar->Stretch({0, 0}, {1, 0}, {10, 10}, {-10, 70});
  auto* centre = Element("Centre");
  // With no pivot given, the rectangle is centred on its anchor: 640 - 200 = 440 and 360 - 100 =
  // 260.
  centre->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  auto* child = Element("Child", &centre->sceneObject());
  // Anchors refer to the parent's rectangle, not the screen, so the child starts at (440 + 10, 260
  // + 10).
  child->Place({0, 0}, {10, 10}, {50, 50}, {0, 0});

  struct Case {
    int w, h;
    Rect corner, bar, centre, child;
  };
  // The scale is the height over 720, so both 1080-high screens use 1.5. On the 2340-wide one the
  // corner's x is 2340 - 20 * 1.5 - 100 * 1.5 = 2160, while its size stays 150x75.
  for (const Case& c : {
           Case{
               1280, 720, {1160, 650, 100, 50}, {10, 10, 1260, 60}, {440, 260, 400, 200}, {450, 270, 50, 50}},
           // Same aspect, 1.5 times the pixels: everything scales.
           Case{1920,
                1080,
                {1740, 975, 150, 75},
                {15, 15, 1890, 90},
                {660, 390, 600, 300},
                {675, 405, 75, 75}},
           // A wider phone: sizes follow the height, anchors keep the corner in its corner.
           Case{2340,
                1080,
                {2160, 975, 150, 75},
                {15, 15, 2310, 90},
                {870, 390, 600, 300},
                {885, 405, 75, 75}},
       }) {
    // No frame runs between the size change and the reads, so ScreenRect must work from the
    // current screen size and not from a stored layout.
    world.engine.SetScreenSize(c.w, c.h);
    std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    ExpectRect(corner->ScreenRect(), c.corner, "corner " + at);
    ExpectRect(bar->ScreenRect(), c.bar, "bar " + at);
    ExpectRect(centre->ScreenRect(), c.centre, "centre " + at);
    ExpectRect(child->ScreenRect(), c.child, "child " + at);
  }
}

TEST_F(UiLayoutTest, TheWalkGivesTheSameRectanglesAsScreenRect) {
  auto* a = Element("A");
  a->Place({0.25f, 0.75f}, {5, -5}, {120, 40});
  auto* b = Element("B", &a->sceneObject());
  b->Stretch({0, 0}, {1, 1}, {4, 4}, {-4, -4});
  auto* hidden = Element("Hidden");
  hidden->sceneObject().SetActive(false);
  world.Frames(1);
  int seen = 0;
  // Walk passes each visited object with the rectangle it worked out on the way down. The canvas
  // is visited too but was given no UiRect, hence the test before comparing.
  ui::UiSystem::Walk([&](SceneObject& o, const Rect& r, float) {
    if (auto* u = o.GetComponent<ui::UiRect>()) ExpectRect(r, u->ScreenRect(), o.name());
    EXPECT_NE(o.name(), "Hidden");
    ++seen;
  });
  // Without this count the comparisons above would also pass if Walk visited nothing.
  EXPECT_EQ(seen, 3);  // the canvas, A and B
}

TEST_F(UiLayoutTest, GridPlacesActiveChildrenRowByRow) {
  auto* holder = Element("Items");
  holder->Place({0, 1}, {0, 0}, {400, 400}, {0, 1});  // top-left corner of the screen
  auto* grid = holder->sceneObject().AddComponent<ui::GridLayout>();
  grid->cellSize = {100, 80};
  grid->spacing = {20, 10};
  grid->paddingLeft = 5;
  grid->paddingTop = 5;
  std::vector<ui::UiRect*> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(Element(("Item" + std::to_string(i)).c_str(), &holder->sceneObject()));
  // Item1 stays in the list, so indices from 2 up sit one cell earlier than their number suggests:
  // item 2 takes the second cell.
  items[1]->sceneObject().SetActive(false);  // skipped: the others close up
  world.Frames(1);
  // 400 wide fits three 100-wide cells with 20 between (5 + 100 + 20 + 100 + 20 + 100 = 345).
  EXPECT_EQ(grid->ColumnsFor(400), 3);
  // Rows run downwards from the top edge while y grows upwards. A cell's y is its lower edge: top
  // - 80 in the first row, and top - 80 - 10 - 80 = top - 170 in the second.
  const float top = 720 - 5;
  ExpectRect(items[0]->ScreenRect(), {5, top - 80, 100, 80}, "first");
  ExpectRect(items[2]->ScreenRect(), {125, top - 80, 100, 80}, "second active");
  ExpectRect(items[3]->ScreenRect(), {245, top - 80, 100, 80}, "third active");
  ExpectRect(items[4]->ScreenRect(), {5, top - 170, 100, 80}, "second row");
  // A set column count replaces the fitted one. The active items 0, 2, 3, 4 now pair up, which
  // moves item 3 from the end of the first row to the start of the second.
  grid->columns = 2;
  ExpectRect(items[3]->ScreenRect(), {5, top - 170, 100, 80}, "two fixed columns");
}

TEST(UiFillTest, FilledImagesCoverTheirAmount) {
  testing_support::HeadlessWorld world;
  const Rect square{100, 100, 200, 200};
  struct Case {
    ui::FillMethod method;
    ui::FillOrigin origin;
    float amount;
  };
  // The radial amounts are all multiples of an eighth, because other shares do not match the area:
  // a sixteenth of a turn from the top covers about 2,071 of the 40,000 units, not 2,500.
  for (const Case& c : {Case{ui::FillMethod::Horizontal, ui::FillOrigin::Left, 0.25f},
                        Case{ui::FillMethod::Horizontal, ui::FillOrigin::Right, 0.6f},
                        Case{ui::FillMethod::Vertical, ui::FillOrigin::Bottom, 0.3f},
                        Case{ui::FillMethod::Vertical, ui::FillOrigin::Top, 1.f},
                        Case{ui::FillMethod::Radial360, ui::FillOrigin::Top, 0.125f},
                        Case{ui::FillMethod::Radial360, ui::FillOrigin::Bottom, 0.5f},
                        Case{ui::FillMethod::Radial360, ui::FillOrigin::Left, 0.75f},
                        Case{ui::FillMethod::Radial360, ui::FillOrigin::Right, 0.f},
                        Case{ui::FillMethod::Radial360, ui::FillOrigin::Top, 1.f}}) {
    ui::Image image;
    image.type = ui::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    std::vector<ui::UiVertex> tris;
    ui::AppendImageTriangles(image, square, engine::Color::White(), tris);
    // On a square every eighth of a turn covers an eighth of the area.
    EXPECT_NEAR(ui::TriangleArea(tris), c.amount * 200 * 200, 1.f)
        << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " " << c.amount;
  }
}

TEST(UiFillTest, FillsGrowFromTheirOrigin) {
  testing_support::HeadlessWorld world;
  const Rect r{0, 0, 100, 100};
  auto bounds = [](const std::vector<ui::UiVertex>& t) {
    // Starts inside out, so the first vertex replaces all four values. The width and height fields
    // hold maxima here, not sizes.
    Rect b{1e9f, 1e9f, -1e9f, -1e9f};  // min x, min y, max x, max y
    for (auto& v : t) {
      b.x = std::min(b.x, v.position.x), b.y = std::min(b.y, v.position.y);
      b.width = std::max(b.width, v.position.x), b.height = std::max(b.height, v.position.y);
    }
    return b;
  };
  ui::Image bar;
  bar.type = ui::ImageType::Filled;
  bar.fillOrigin = ui::FillOrigin::Right;
  bar.fillAmount = 0.4f;
  std::vector<ui::UiVertex> t;
  ui::AppendImageTriangles(bar, r, engine::Color::White(), t);
  // A 0.4 fill from the right of a 100-wide box covers x 60 to 100.
  EXPECT_NEAR(bounds(t).x, 60, 0.01f);
  EXPECT_NEAR(t.front().uv.x, 0.6f, 0.01f);  // the sprite's right part shows

  // A clockwise wipe from the top starts towards the right.
  ui::Image wipe;
  wipe.type = ui::ImageType::Filled;
  wipe.fillMethod = ui::FillMethod::Radial360;
  wipe.fillOrigin = ui::FillOrigin::Top;
  wipe.fillAmount = 0.25f;
  // AppendImageTriangles adds to the list, so the previous triangles must go first or they would
  // widen the bounds.
  t.clear();
  ui::AppendImageTriangles(wipe, r, engine::Color::White(), t);
  Rect b = bounds(t);
  // A quarter turn clockwise from the top fills the top-right quarter, whose smallest x and y are
  // both the centre, 50.
  EXPECT_NEAR(b.x, 50, 0.01f);
  EXPECT_NEAR(b.y, 50, 0.01f);
  wipe.fillClockwise = false;
  t.clear();
  ui::AppendImageTriangles(wipe, r, engine::Color::White(), t);
  EXPECT_NEAR(bounds(t).width, 50, 0.01f);  // counter-clockwise: the top-left quarter
}

TEST(UiFillTest, PreserveAspectFitsTheSprite) {
  // The height is the tighter limit: the square grows to 100x100, and the spare 100 units of width
  // are split into 50 on each side.
  Rect fitted = ui::FitAspect({0, 0, 200, 100}, 50, 50);
  ExpectRect(fitted, {50, 0, 100, 100}, "square sprite in a wide box");
}

}  // namespace
