#pragma once
// The panel of a race finished in any place but first: the level's title, the coins the career
// paid (Career::kConsolationCoins), the place, the race time and the track.

#include "race_ui/UI_ResultPanel.h"

namespace game {

class UI_LosePanel : public UI_ResultPanel {
 public:
  engine::Ref<engine::SceneObject> buttonLeaderboard;

  // The same race again, with the same hand-off keys.
  void RestartLevel();

 protected:
  void UpdateDetails() override;
  engine::SceneObject* leaderboardButton() const override { return buttonLeaderboard.get(); }
};

}  // namespace game
