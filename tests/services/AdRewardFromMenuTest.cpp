// The rewarded video from the main panel, end to end: the top bar's video button, the ad network,
// the manager's reward, the saved coins and the top bar's label.

#include <gtest/gtest.h>

#include "menu/MenuWorld.h"
#include "platform/engine/store/Prefs.h"
#include "services/AdManager.h"

namespace {

using game::AdManager;

TEST(AdRewardFromMenu, TheVideoButtonWithAVideoLoadedPays100CoinsIntoTheStoreAndTheTopBar) {
  menu_testing::MenuWorld m;
  EXPECT_FALSE(m.Active("PANEL_TOP/ButtonVideo"));
  m.w.RunFor(1.5f);  // the first video loads
  ASSERT_TRUE(AdManager::RewardAd);
  EXPECT_TRUE(m.Active("PANEL_TOP/ButtonVideo")) << "offered on the first menu of the run";
  // The top bar offers the video when one is ready as the menu is built, as after a race.
  m.w.engine.LoadScene(content::kMenuScene);
  m.w.Frames(2);
  ASSERT_EQ(m.Stack(), std::vector<std::string>{"PANEL_MAIN"});
  ASSERT_EQ(m.TextAt("PANEL_TOP/TextCoins"), "2,500");

  m.Press("PANEL_TOP/ButtonVideo");
  m.w.Frames(1);  // the network's events reach the manager in the frame after the show
  EXPECT_EQ(m.user().coins, 2600);
  EXPECT_EQ(engine::Prefs::GetInt("QP_Coins"), 2600);
  EXPECT_EQ(m.TextAt("PANEL_TOP/TextCoins"), "2,600");
  EXPECT_EQ(m.w.log.Count("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);

  // The next video loads, and the next watch pays again.
  m.w.RunFor(1.5f);
  ASSERT_TRUE(AdManager::RewardAd);
  m.Press("PANEL_TOP/ButtonVideo");
  m.w.Frames(1);
  EXPECT_EQ(m.TextAt("PANEL_TOP/TextCoins"), "2,700");
  EXPECT_EQ(engine::Prefs::GetInt("QP_Coins"), 2700);
}

}  // namespace
