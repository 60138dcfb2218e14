// The menu scene as scripts and the menus find it: every name of the scene contract at its path,
// the bars' buttons as the main panel starts, and a click from every button.

#include "menu/MenuWorld.h"
#include "platform/backends/null/NullAudio.h"

namespace {

using menu_testing::MenuWorld;

TEST(MenuScene, HoldsEveryNameTheScriptsAndMenusUse) {
  MenuWorld m;
  const char* paths[] = {
      "PANEL_MAIN",
      "PANEL_CARSELECTION",
      "PANEL_LEVELSELECTION",
      "PANEL_AVATARSELECTION",
      "PANEL_TOP",
      "PANEL_BOTTOM",
      "PANEL_BOTTOM/ButtonSound",
      "PANEL_BOTTOM/ButtonRate",
      "PANEL_BOTTOM/ButtonLeaderboard",
      "PANEL_BOTTOM/ButtonMoreGames",
      "PANEL_BOTTOM/ButtonBuyCar",
      "PANEL_BOTTOM/ButtonBuyCar/TextCarPrice",
      "PANEL_BOTTOM/ButtonBack",
      "PANEL_BOTTOM/ButtonRace",
      "PANEL_TOP/ImageAvatar",
      "PANEL_TOP/TextCoins",
      "PANEL_TOP/ButtonVideo",
      "PANEL_CARSELECTION/ButtonNext",
      "PANEL_CARSELECTION/ButtonPrevious",
      "PANEL_CARSELECTION/TextNameOfCar",
      "PANEL_CARSELECTION/ImageLocked",
      "PANEL_LEVELSELECTION/ButtonNext",
      "PANEL_LEVELSELECTION/ButtonPrevious",
      "PANEL_LEVELSELECTION/TextTitle",
      "PANEL_LEVELSELECTION/TextReward",
      "PANEL_LEVELSELECTION/TextTotalLaps",
      "PANEL_LEVELSELECTION/TextOpponents",
      "PANEL_LEVELSELECTION/ImageLocked",
      "PANEL_AVATARSELECTION/ButtonClose",
      "PANEL_AVATARSELECTION/Items",
      "PANEL_AVATARSELECTION/Items/ItemAvatar/Image_Status/Text_Price",
  };
  for (const char* path : paths) EXPECT_NE(m.At(path), nullptr) << path;
  engine::SceneObject* item = m.At("PANEL_AVATARSELECTION/Items/ItemAvatar");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_EQ(item->tag(), "AvatarItem");
  // The turntable carries the display spot: a spin put on it turns the car on show.
  engine::SceneObject* garage = engine::SceneObject::Find("Garage");
  ASSERT_TRUE(garage);
  EXPECT_NE(garage->transform().Find("Turntable/CarsParent"), nullptr);
}

int Clicks(const engine::NullAudio& audio) {
  int n = 0;
  for (const auto& p : audio.played()) n += p.clip == "click";
  return n;
}

TEST(MenuScene, EveryButtonPlaysTheClickBeforeItActs) {
  MenuWorld m;
  auto audio = std::make_unique<engine::NullAudio>();
  engine::NullAudio& recorder = *audio;
  m.w.engine.SetAudio(std::move(audio));
  engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
  for (auto* button : canvas->GetComponentsInChildren<engine::ui::Button>(true)) {
    // The item template's button is bound per item, on each copy.
    if (button->sceneObject().name() == "ItemAvatar") continue;
    EXPECT_EQ(button->listenerCount(), 2) << button->sceneObject().name();
  }
  m.Press("PANEL_BOTTOM/ButtonRate");
  EXPECT_EQ(Clicks(recorder), 1);
  m.Press("PANEL_TOP/ImageAvatar");
  m.w.Frames(1);
  m.Press("PANEL_AVATARSELECTION/Items/0");
  EXPECT_EQ(Clicks(recorder), 3);
}

}  // namespace
