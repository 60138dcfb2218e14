// The race display's map: where it sits on phone-shaped screens, the line it draws and the dots
// that follow the cars.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"
#include "race_ui/RaceTestWorld.h"
#include "race_ui/UI_Minimap.h"

using testing_support::RaceTestWorld;
namespace ui = engine::ui;

namespace {

// Checks the map first as a rectangle that must keep clear of its neighbours at five screen sizes,
// then as a picture and a set of dots that must agree with UI_Minimap::MapPoint. Both tests look
// their objects up by HUD path in a world of their own. Overlap compares with strict inequalities,
// so two rectangles that merely share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(Minimap, HidesNoButtonTheTimeOrTheStandingsOnAnyScreenShape) {
  RaceTestWorld r;
  engine::SceneObject* map = r.At("HUD/Minimap");
  ASSERT_NE(map, nullptr);
  std::vector<ui::Button*> buttons = r.At("HUD")->GetComponentsInChildren<ui::Button>(true);
  // An empty list would let the button loop below pass without checking anything.
  ASSERT_FALSE(buttons.empty());
  struct Screen {
    int w, h;
  } screens[] = {{1280, 720}, {800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};
  for (Screen s : screens) {
    // The same world is resized for the next shape, so the map's and the other rectangles are read
    // again after this call.
    r.w.engine.SetScreenSize(s.w, s.h);
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Rect m = map->GetComponent<ui::UiRect>()->ScreenRect();
    EXPECT_GE(m.x, 0.f);
    EXPECT_LE(m.x + m.width, static_cast<float>(s.w));
    EXPECT_LE(m.y + m.height, static_cast<float>(s.h));
    // The rectangle's y is its bottom edge, counted upwards: at 1280x720 it must be 240 or more.
    EXPECT_GE(m.y, s.h / 3.f) << "in the pedal regions";
    for (ui::Button* b : buttons)
      EXPECT_FALSE(Overlap(m, b->sceneObject().GetComponent<ui::UiRect>()->ScreenRect()))
          << b->sceneObject().name();
    for (const char* info : {"HUD/TimerPlate", "HUD/StandingsCard"})
      EXPECT_FALSE(Overlap(m, r.At(info)->GetComponent<ui::UiRect>()->ScreenRect())) << info;
    EXPECT_FALSE(map->GetComponent<ui::Image>()->raycastTarget) << "it takes no taps";
  }
}

TEST(Minimap, DrawsTheRacingLineAndADotPerCarThePlayersLargest) {
  RaceTestWorld r;
  r.w.Frames(2);
  auto* minimap = r.At<game::UI_Minimap>("HUD/Minimap");
  ASSERT_NE(minimap, nullptr);
  // The line's picture is light where the route runs and clear in the middle of the oval.
  auto* track = r.At<ui::Image>("HUD/Minimap/ImageTrack");
  ASSERT_TRUE(track->sprite);
  const engine::Image& picture = track->sprite->image();
  const float size = track->sceneObject().GetComponent<ui::UiRect>()->sizeDelta.x;
  engine::Vector2 onLine =
      minimap->MapPoint(engine::SceneObject::Find("AIRoute")->transform().GetChild(0).position());
  // MapPoint counts from the centre of the map with y upwards, while pixels count from the top
  // left with y downwards, so x is added and y subtracted. A point at (size / 4, size / 4) lands
  // three quarters across the picture and one quarter down.
  int px = static_cast<int>(picture.width / 2.f + onLine.x * picture.width / size);
  int py = static_cast<int>(picture.height / 2.f - onLine.y * picture.height / size);
  EXPECT_GT(picture.GetPixel(px, py).a, 0.9f) << "the route's first point";
  EXPECT_LT(picture.GetPixel(picture.width / 2, picture.height / 2).a, 0.1f) << "the infield";

  engine::SceneObject* dots = r.At("HUD/Minimap/Dots");
  const auto& cars = r.race().raceCars;
  ASSERT_EQ(dots->transform().childCount(), static_cast<int>(cars.size()));
  engine::Transform& last = dots->transform().GetChild(dots->transform().childCount() - 1);
  EXPECT_EQ(last.sceneObject().name(), "PlayerDot") << "drawn over the others";
  auto* playerDot = last.sceneObject().GetComponent<ui::UiRect>();
  auto* carDot = dots->transform().GetChild(0).sceneObject().GetComponent<ui::UiRect>();
  // Needs at least one opponent: with a single car the first and last dots would be the same one
  // and the strict comparison would fail.
  EXPECT_GT(playerDot->sizeDelta.x, carDot->sizeDelta.x);
  // The player's dot follows the car round the track.
  auto near = [&](engine::Vector2 a, engine::Vector2 b) { return (a - b).Magnitude() < 0.5f; };
  engine::Vector3 at = r.race().playerCarObject->transform().position();
  EXPECT_TRUE(near(playerDot->anchoredPosition, minimap->MapPoint(at)));
  r.race().playerCarObject->transform().SetPosition(at + engine::Vector3(40, 0, 0));
  // One frame must be enough for the dot to catch up. The car may also move during it, so the last
  // check maps the position read afterwards and not the one set above.
  r.w.Frames(1);
  EXPECT_GT(playerDot->anchoredPosition.x, minimap->MapPoint(at).x + 1.f) << "east is to the right";
  EXPECT_TRUE(
      near(playerDot->anchoredPosition, minimap->MapPoint(r.race().playerCarObject->transform().position())));
}

}  // namespace
