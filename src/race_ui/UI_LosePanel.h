#pragma once
// The panel of a race finished in any place but first: the level's title, the 50 coins paid,
// the place, the race time and the track. Each showing pays 50 coins; nothing is unlocked.

#include "race_ui/UI_ResultPanel.h"

namespace game {

class UI_LosePanel : public UI_ResultPanel {
 public:
  engine::Ref<engine::SceneObject> buttonLeaderboard;

  // The same race again, with the same hand-off keys.
  void RestartLevel();

  static constexpr int kConsolationCoins = 50;

 protected:
  void UpdateDetails() override;
  engine::SceneObject* leaderboardButton() const override { return buttonLeaderboard.get(); }
};

}  // namespace game
