#pragma once
// What the win and the lose panel share: the texts and the thumbnail they fill in each time
// they are shown, the leaderboard button they hide, and the way home.

#include "data/Level.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace game {

class RaceUI;

class UI_ResultPanel : public engine::Component {
 public:
  engine::Ref<RaceUI> raceUI;  // found each time the panel is shown
  engine::Ref<engine::ui::Image> imageTrack;
  engine::Ref<engine::ui::Text> textLevelTitle;
  engine::Ref<engine::ui::Text> textReward;
  engine::Ref<engine::ui::Text> textPosition;
  engine::Ref<engine::ui::Text> textTime;

  // Loads the menu scene.
  void Home();
  // The platform's leaderboard screen.
  void ShowLeaderboard();

 protected:
  // Finds the HUD, fills the panel in from the race's result, hides the leaderboard button.
  void OnEnabled() override;
  virtual void UpdateDetails() = 0;
  virtual engine::SceneObject* leaderboardButton() const = 0;

  // The race's level, from the catalog by the race's level index.
  const Level& RaceLevel() const;
  // Title, the race time of the result (what the HUD's timer stopped at) and track thumbnail.
  void FillLevelTitleTimeAndTrack(const Level& level);
};

}  // namespace game
