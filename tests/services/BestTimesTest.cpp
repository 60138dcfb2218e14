// The player's own best times: what beats a best, how they read back, and the leaderboard's
// lines made from them.

#include <gtest/gtest.h>

#include "data/BestTimes.h"
#include "menu/MenuWorld.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/social/LeaderboardScreen.h"
#include "services/SocialManager.h"

using game::BestTimes;
using game::SocialManager;

namespace {

// An object of the leaderboard screen by its path under the screen's root.
engine::SceneObject* OnScreen(const std::string& path) {
  engine::SceneObject* root = social::LeaderboardScreen::root();
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? &t->sceneObject() : nullptr;
}

std::string TextOnScreen(const std::string& path) {
  engine::SceneObject* o = OnScreen(path);
  auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
  return text ? text->text : "(no text at " + path + ")";
}

TEST(BestTimes, OnlyAFasterTimeIsKeptAndBadStoredValuesReadAsNone) {
  menu_testing::MenuWorld m({{"Best_LapMs_Level2", -5}, {"Best_RaceMs_Level3", std::string("fast")}});
  EXPECT_FALSE(BestTimes::BestRace(0));
  EXPECT_TRUE(BestTimes::RecordWin(0, 90'000));
  EXPECT_FALSE(BestTimes::RecordWin(0, 95'000));
  EXPECT_FALSE(BestTimes::RecordWin(0, 90'000));  // a tie is no new best
  EXPECT_TRUE(BestTimes::RecordWin(0, 82'400));
  EXPECT_EQ(BestTimes::BestRace(0), 82'400);
  EXPECT_EQ(engine::Prefs::GetInt("Best_RaceMs_Level0"), 82'400);
  EXPECT_FALSE(BestTimes::RecordLap(0, 0));  // no time at all is never a best
  EXPECT_FALSE(BestTimes::BestLap(2));
  EXPECT_FALSE(BestTimes::BestRace(3));
  EXPECT_TRUE(BestTimes::RecordLap(2, 41'000));
}

TEST(Leaderboard, ALinePerLevelRacedWithItsTrackAndBothTimes) {
  menu_testing::MenuWorld m(
      {{"Best_RaceMs_Level4", 82'400}, {"Best_LapMs_Level4", 39'120}, {"Best_LapMs_Level0", 45'000}});
  auto rows = SocialManager::BestTimeRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, "LEVEL 1");
  EXPECT_EQ(rows[0].bestTime, "\u2014");  // a lap, but no race won yet
  EXPECT_EQ(rows[0].bestLap, "00:45.00");
  EXPECT_EQ(rows[1].level, "LEVEL 5");
  EXPECT_EQ(rows[1].bestTime, "01:22.40");
  EXPECT_EQ(rows[1].bestLap, "00:39.12");
  EXPECT_FALSE(rows[1].track.empty());
  EXPECT_EQ(rows[1].track.rfind("Track ", 0), std::string::npos) << "the track's own name";
}

TEST(Leaderboard, TheScreenSaysNoRacesYetPagesAndClosesWithEscape) {
  menu_testing::MenuWorld m;
  social::LeaderboardScreen::Open({});
  m.w.Frames(1);
  EXPECT_EQ(TextOnScreen("Card/Body/TextState"), "No races yet");
  std::vector<social::LeaderboardRow> rows;
  for (int i = 1; i <= 8; ++i)
    rows.push_back({"LEVEL " + std::to_string(i), "Alpine Pass", "01:00.00", "00:30.00"});
  social::LeaderboardScreen::Open(rows);  // open already: shows the new lines
  m.w.Frames(1);
  EXPECT_EQ(TextOnScreen("Card/Body/Row0/TextLevel"), "LEVEL 1");
  EXPECT_EQ(TextOnScreen("Card/Body/TextPage"), "1 / 2");
  OnScreen("Card/Body/ButtonNext")->GetComponent<engine::ui::Button>()->Press();
  m.w.Frames(1);
  EXPECT_EQ(TextOnScreen("Card/Body/Row1/TextLevel"), "LEVEL 8");
  EXPECT_EQ(OnScreen("Card/Body/Row2"), nullptr);
  social::LeaderboardScreen::NextPage();  // the last page stays
  EXPECT_EQ(social::LeaderboardScreen::page(), 1);
  // Escape closes the screen and nothing under it: the main panel stays.
  m.Press("PANEL_BOTTOM/ButtonRace");
  m.w.engine.input().QueueKeyRelease("Escape");
  m.w.Frames(2);
  EXPECT_FALSE(social::LeaderboardScreen::isOpen());
  EXPECT_TRUE(m.Active("PANEL_CARSELECTION"));
}

}  // namespace
