// The top and bottom bars: coins as the menus write them, the sound switch, the race and back
// flow from the main panel to the race, the store links and the video button.

#include "data/GameData.h"
#include "menu/MenuFormat.h"
#include "menu/MenuWorld.h"
#include "menu/UI_BottomBar.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/store/Prefs.h"
#include "platform/social/Social.h"
#include "services/Toast.h"

namespace {

using game::AdManager;
using game::UIManager;
using Panel = UIManager::PANELNAME;
using menu_testing::MenuWorld;

TEST(Bars, CoinsAndPricesAreWholeNumbersGroupedByThousands) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {2500, "2,500"},
      {25000, "25,000"},
      {1500000, "1,500,000"},
      {-1200, "-1,200"},
      {2147483647, "2,147,483,647"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(game::FormatN0(value), text) << value;

  EXPECT_EQ(MenuWorld().TextAt("PANEL_TOP/TextCoins"), "2,500");
  EXPECT_EQ(MenuWorld({{"QP_Coins", 0}}).TextAt("PANEL_TOP/TextCoins"), "0");
}

TEST(Bars, SoundPressedTwiceIsBackWhereItStarted) {
  MenuWorld m;
  auto* icon = m.Component<engine::ui::Image>("PANEL_BOTTOM/ButtonSound/Icon");
  auto on = engine::Sprite::Load("UI/SoundOn"), off = engine::Sprite::Load("UI/SoundOff");
  ASSERT_EQ(icon->sprite, on);
  m.Press("PANEL_BOTTOM/ButtonSound");
  EXPECT_EQ(icon->sprite, off);
  EXPECT_FALSE(m.user().isSoundEnabled);
  EXPECT_EQ(engine::Prefs::GetInt("QP_SoundEnabled", -1), 0);
  EXPECT_TRUE(engine::Audio::IsPaused());
  m.Press("PANEL_BOTTOM/ButtonSound");
  EXPECT_EQ(icon->sprite, on);
  EXPECT_TRUE(m.user().isSoundEnabled);
  EXPECT_EQ(engine::Prefs::GetInt("QP_SoundEnabled", -1), 1);
  EXPECT_FALSE(engine::Audio::IsPaused());
}

// Which bottom-bar buttons are shown, in the order sound, rate, more games, leaderboard, back,
// race, buy.
std::string BarButtons(MenuWorld& m) {
  std::string s;
  for (const char* b : {"ButtonSound", "ButtonRate", "ButtonMoreGames", "ButtonLeaderboard", "ButtonBack",
                        "ButtonRace", "ButtonBuyCar"})
    s += m.Active(std::string("PANEL_BOTTOM/") + b) ? '1' : '0';
  return s;
}

TEST(Bars, RaceLeadsThroughCarAndLevelSelectionIntoTheRaceAndBackUnwinds) {
  MenuWorld m;
  EXPECT_EQ(BarButtons(m), "1111010");  // the leaderboard shows from the first menu on
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_CARSELECTION);
  EXPECT_EQ(BarButtons(m), "0000110");  // the shown car is owned: no buy button
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_LEVELSELECTION);
  EXPECT_EQ(BarButtons(m), "0000110");
  m.Press("PANEL_LEVELSELECTION/ButtonNext");  // "LEVEL 2" is locked
  EXPECT_EQ(BarButtons(m), "0000100");
  m.Press("PANEL_BOTTOM/ButtonBack");
  EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_CARSELECTION);
  EXPECT_EQ(BarButtons(m), "0000110");
  m.Press("PANEL_BOTTOM/ButtonBack");
  EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_MAIN);
  EXPECT_EQ(BarButtons(m), "1111010");  // the leaderboard is back with the main-panel buttons

  // Level selection keeps its place while the menu lasts: level 2 again, then level 1 to race.
  m.Press("PANEL_BOTTOM/ButtonRace");
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_EQ(m.TextAt("PANEL_LEVELSELECTION/TextTitle"), "LEVEL 2");
  m.Press("PANEL_LEVELSELECTION/ButtonPrevious");
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_EQ(engine::Scenes::ActiveName(), "Track0");
}

TEST(Bars, TheRaceLoadsTheStoredTrackOrTrackZeroWhenNoneIsStored) {
  for (auto [stored, scene] : {std::pair{5, "Track5"}, std::pair{-1, "Track0"}}) {
    MenuWorld m;
    m.ui().OpenPanel(Panel::PANEL_LEVELSELECTION, false);
    if (stored >= 0)
      engine::Prefs::SetInt("QP_TrackNumber", stored);
    else
      m.w.engine.store().DeleteKey("QP_TrackNumber");
    m.Component<game::UI_BottomBar>("PANEL_BOTTOM")->Button_Race_Clicked();
    m.w.Frames(1);
    EXPECT_EQ(engine::Scenes::ActiveName(), scene);
  }
}

TEST(Bars, RateAndMoreGamesOpenTheStorePageAndTheLeaderboardShowsOnce) {
  std::vector<std::string> opened;
  int boards = 0;
  bool opens = true;
  {
    MenuWorld m;
    social::InstallSocialBackend({[&boards](const auto&) { ++boards; },
                                  [&opened, &opens](const std::string& url) {
                                    opened.push_back(url);
                                    return opens;
                                  },
                                  {}});
    m.Press("PANEL_BOTTOM/ButtonRate");
    m.Press("PANEL_BOTTOM/ButtonMoreGames");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], game::GameData::instance->rateLink);
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(game::Toast::Showing(), "Opening the store page\u2026");
    opens = false;  // no browser could be started
    m.Press("PANEL_BOTTOM/ButtonRate");
    EXPECT_EQ(game::Toast::Showing(), "Could not open a browser");
    m.Component<game::UI_BottomBar>("PANEL_BOTTOM")->Button_Leaderboard_Clicked();
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_MAIN);
  }
}

TEST(Bars, TheVideoButtonFollowsWhetherAVideoIsReady) {
  MenuWorld m;
  EXPECT_FALSE(m.Active("PANEL_TOP/ButtonVideo"));
  m.w.RunFor(1.5f);  // the first video loads after the menu was built
  ASSERT_TRUE(AdManager::RewardAd);
  EXPECT_TRUE(m.Active("PANEL_TOP/ButtonVideo"));
  m.Press("PANEL_BOTTOM/ButtonRace");
  m.Press("PANEL_BOTTOM/ButtonBack");
  EXPECT_TRUE(m.Active("PANEL_TOP/ButtonVideo"));
}

// The advertising manager answers the requests in its next frame and refreshes RewardAd every
// frame, so each press is looked at before a frame runs.
TEST(Bars, TheVideoButtonAsksForAVideoAndHidesWhenNoneIsReady) {
  MenuWorld m;
  engine::SceneObject* video = m.At("PANEL_TOP/ButtonVideo");
  video->SetActive(true);  // as when a video was ready at start
  auto* button = video->GetComponent<engine::ui::Button>();
  AdManager::RewardAd = true;
  ASSERT_FALSE(AdManager::Requested(AdManager::Ask::RewardedVideo));
  button->Press();
  EXPECT_TRUE(AdManager::Requested(AdManager::Ask::RewardedVideo));
  EXPECT_TRUE(video->activeSelf());
  m.w.Frames(1);
  ASSERT_FALSE(AdManager::Requested(AdManager::Ask::RewardedVideo)) << "answered";
  video->SetActive(true);
  AdManager::RewardAd = false;
  button->Press();
  EXPECT_TRUE(AdManager::Requested(AdManager::Ask::RewardedVideo));
  EXPECT_FALSE(video->activeSelf());
}

}  // namespace
