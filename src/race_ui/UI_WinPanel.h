#pragma once
// The panel of a race won: the level's title, its reward, first place, the race time, the race's
// best lap (with "NEW RECORD" when a best time the profile held fell) and the track, as the career
// kept them at the finish (Career::FinishRace); its next-level button hands the next catalog level
// to the race and loads that level's track.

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
  void ShareWin();

 protected:
  void UpdateDetails() override;
  engine::SceneObject* leaderboardButton() const override { return buttonLeaderboard.get(); }
};

}  // namespace game
