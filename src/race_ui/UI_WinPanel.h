#pragma once
// The panel of a race won: the level's title, its reward, first place, the race time, the best
// lap (with "NEW RECORD" when a best time fell) and the track. Each showing pays the reward and unlocks the
// next level; its next-level button hands the next catalog level to the race and loads that level's track.

#include "race_ui/UI_ResultPanel.h"

namespace game {

class UI_WinPanel : public UI_ResultPanel {
 public:
  engine::Ref<engine::SceneObject> buttonNextLevel;  // hidden on the last level
  engine::Ref<engine::SceneObject> buttonLeaderboard;
  engine::Ref<engine::ui::Text> textBestLap;       // this race's fastest lap
  engine::Ref<engine::SceneObject> newRecordSign;  // "NEW RECORD": a best time fell in this race

  // Writes the four race hand-off keys of the next level, then loads its track scene.
  void NextLevel();
  // Copies "I won LEVEL 5 in 01:22 in Nitro Circuit" to the clipboard and says so.
  void FacebookShare();

 protected:
  void UpdateDetails() override;
  engine::SceneObject* leaderboardButton() const override { return buttonLeaderboard.get(); }

 private:
  // The reward and the unlock of the next level, saved together.
  void PayWin(int levelIndex, const Level& level);
};

}  // namespace game
