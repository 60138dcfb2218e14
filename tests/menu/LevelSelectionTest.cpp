// Level selection: which levels are open, the hand-off keys an open level writes, browsing round
// both ends, and the details shown.

#include <stdexcept>

#include "menu/MenuWorld.h"
#include "menu/UI_LevelSelection.h"
#include "platform/engine/store/Prefs.h"

namespace {

using engine::Prefs;
using menu_testing::MenuWorld;
using menu_testing::Seed;

// The menu opened on level selection.
struct LevelsWorld : MenuWorld {
  explicit LevelsWorld(const Seed& seed = {}) : MenuWorld(seed) {
    // The race button moves one panel at a time: the first press opens car selection, the second
    // leaves it for level selection.
    Press("PANEL_BOTTOM/ButtonRace");
    Press("PANEL_BOTTOM/ButtonRace");
  }
  game::UI_LevelSelection& levels() { return *Component<game::UI_LevelSelection>("PANEL_LEVELSELECTION"); }
  std::string Text(const char* name) { return TextAt(std::string("PANEL_LEVELSELECTION/") + name); }
  bool Locked() { return Active("PANEL_LEVELSELECTION/ImageLocked"); }
  std::vector<int> HandOff() {
    // -1 stands for a key that was not written, so a missing key cannot pass for level or track 0.
    return {Prefs::GetInt("QP_Level", -1), Prefs::GetInt("QP_TrackNumber", -1),
            Prefs::GetInt("QP_Difficulty", -1), Prefs::GetInt("QP_TotalLaps", -1)};
  }
};

TEST(LevelSelection, AFreshProfileHandsLevelOneToTheRaceAndLevelTwoIsLocked) {
  LevelsWorld m;
  EXPECT_EQ(m.Text("TextTitle"), "LEVEL 1");
  EXPECT_FALSE(m.Locked());
  EXPECT_TRUE(m.Active("PANEL_BOTTOM/ButtonRace"));
  // The order is level, track, difficulty, laps, and the level is a zero-based index: LEVEL 1 is
  // stored as 0. Showing an open level is enough to write the keys; nothing has been started yet.
  EXPECT_EQ(m.HandOff(), (std::vector<int>{0, 0, 1, 2}));
  m.Press("PANEL_LEVELSELECTION/ButtonNext");
  EXPECT_EQ(m.Text("TextTitle"), "LEVEL 2");
  EXPECT_TRUE(m.Locked());
  EXPECT_FALSE(m.Active("PANEL_BOTTOM/ButtonRace"));
  // Browsing to a locked level writes nothing, so the keys still describe level one, the last open
  // level shown.
  EXPECT_EQ(m.HandOff(), (std::vector<int>{0, 0, 1, 2}));
}

TEST(LevelSelection, BrowsingWrapsRoundBothEnds) {
  LevelsWorld m;
  m.Press("PANEL_LEVELSELECTION/ButtonPrevious");
  // Stepping back from index 0 lands on 49, the last of 50 levels. Locked levels can still be
  // browsed and show their details.
  EXPECT_EQ(m.levels().currentLevel, 49);
  EXPECT_EQ(m.Text("TextTitle"), "LEVEL 50");
  EXPECT_EQ(m.Text("TextOpponents"), "OPPONENTS: 10");
  EXPECT_EQ(m.Text("TextTotalLaps"), "TOTAL LAPS: 5");
  EXPECT_EQ(m.Text("TextReward"), "50,000");
  m.Press("PANEL_LEVELSELECTION/ButtonNext");
  EXPECT_EQ(m.levels().currentLevel, 0);
  EXPECT_EQ(m.Text("TextTitle"), "LEVEL 1");
}

TEST(LevelSelection, ShowsLapsOpponentsRewardDifficultyAndThumbnailOfTheLevel) {
  LevelsWorld m;
  m.levels().currentLevel = 48;
  m.levels().ShowLevelDetails();
  EXPECT_EQ(m.Text("TextTotalLaps"), "TOTAL LAPS: 7");
  EXPECT_EQ(m.Text("TextOpponents"), "OPPONENTS: 10");
  m.levels().currentLevel = 0;
  m.levels().ShowLevelDetails();
  EXPECT_FLOAT_EQ(m.levels().imageDifficultyBar->fillAmount, 0.05f);
  EXPECT_EQ(m.levels().imageTrack->sprite, engine::Sprite::Load("TrackThumbnails/0"));
  EXPECT_EQ(m.Text("TextReward"), "500");
}

TEST(LevelSelection, OnlyAnUnlockFlagOfExactlyOneOpensALevel) {
  // The key's number is the zero-based index: isLevel1Unlocked governs the level titled LEVEL 2.
  // For flags 0, 2 and -1 the handed-over index stays at the 0 that level one wrote on opening;
  // flag 1 moves it to 1.
  for (int flag : {0, 2, -1, 1}) {
    LevelsWorld m({{"isLevel1Unlocked", flag}});
    m.Press("PANEL_LEVELSELECTION/ButtonNext");
    EXPECT_EQ(m.Locked(), flag != 1) << flag;
    EXPECT_EQ(m.HandOff()[0], flag == 1 ? 1 : 0) << flag;
  }
}

TEST(LevelSelection, AfterWinningLevelThreeLevelFourIsHandedOver) {
  LevelsWorld m({{"isLevel3Unlocked", 1}});
  // Three presses go from index 0 to 3, passing indexes 1 and 2, whose unlock flags are not
  // seeded.
  for (int i = 0; i < 3; ++i) m.Press("PANEL_LEVELSELECTION/ButtonNext");
  EXPECT_EQ(m.Text("TextTitle"), "LEVEL 4");
  EXPECT_FALSE(m.Locked());
  // The track number is separate from the level index: index 3 is raced on track 2.
  EXPECT_EQ(m.HandOff(), (std::vector<int>{3, 2, 4, 2}));
}

TEST(LevelSelection, AStartingLevelOutOfRangeFailsBeforeAnyWidgetChanges) {
  LevelsWorld m;
  // 50 is one past the last index, 49. The title read afterwards shows that the range is checked
  // before the first text is written.
  m.levels().currentLevel = 50;
  EXPECT_THROW(m.levels().ShowLevelDetails(), std::out_of_range);
  EXPECT_EQ(m.Text("TextTitle"), "LEVEL 1");
}

}  // namespace
