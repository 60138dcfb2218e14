#pragma once
// Level selection: pages through the 50 catalog levels one at a time. Showing an unlocked level
// hands it to the race at once (the four "QP_" hand-off keys) and shows the race button; a
// locked level shows the lock and hides the race button. TIME TRIAL, shown with the race button,
// starts a time trial on the level's track (data/TrialRecords.h).

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UI_LevelSelection : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> imageLocked;
  engine::Ref<engine::ui::Image> imageTrack;
  engine::Ref<engine::ui::Text> textTitle;
  engine::Ref<engine::ui::Text> textReward;
  // Under the reward: "BEST 01:22.40", or "NO BEST TIME YET".
  engine::Ref<engine::ui::Text> textBestTime;
  // Filled by difficulty / 20.
  engine::Ref<engine::ui::Image> imageDifficultyBar;
  engine::Ref<engine::ui::Text> textOpponents;
  engine::Ref<engine::ui::Text> textTotalLaps;
  // "ButtonTimeTrial": shown for an unlocked level.
  engine::Ref<engine::SceneObject> buttonTimeTrial;
  // The level shown, an index into the catalog's levels. Kept while the menu scene lasts; each
  // load of the menu scene starts from the scene's value.
  std::int32_t currentLevel = 0;

  // The arrow buttons; browsing wraps round both ways.
  void NextLevel();
  void PreviousLevel();
  // TIME TRIAL: the player alone on the shown level's track against the ghost of their best lap
  // there; nothing for a locked level.
  void StartTimeTrial();
  // Refreshes the panel for `currentLevel`; throws when it is not a level index.
  void ShowLevelDetails();

 protected:
  void OnEnabled() override;
  // Refreshes once more when it first runs, right after its first when-enabled.
  void OnFirstRun() override;

 private:
  void Refresh();
};

}  // namespace game
