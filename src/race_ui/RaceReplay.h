#pragma once
// The replay of the race just driven, on "RaceUI/ReplayPanel": opened from the win or the lose
// panel (REPLAY), it plays the race's recording from the start lights on, in copies of the cars'
// bodies (the race's own cars are hidden meanwhile and go on where they were). Two cameras: one
// chasing the followed car (the player's at first; a tap on a car's name follows it) and a TV
// camera at trackside points along the route that cuts to the point nearest the leader. Pause,
// half and double speed; at the end the replay holds its last frame. Back hides the copies, shows
// the race's cars and camera again and the panel it came from.

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "race/PosedCar.h"
#include "race/RaceRecording.h"
#include "race/RoutePath.h"

namespace vehicle {
class ChaseCamera;
}

namespace game {

class RaceReplay : public engine::Component {
 public:
  enum class View { Chase, Tv };
  static constexpr int kMaxCars = 11;

  // Set with the panel: the labels it keeps up to date, the car-name buttons' labels in order.
  engine::Ref<engine::ui::Text> textClock;
  engine::Ref<engine::ui::Text> textSpeed;
  engine::Ref<engine::ui::Text> textView;
  engine::Ref<engine::ui::Text> textPlay;
  std::vector<engine::Ref<engine::SceneObject>> carButtons;
  std::vector<engine::Ref<engine::ui::Text>> carNames;

  // From a result panel: hides it and plays the race from its start. False, with a log line,
  // when the race has no recording.
  bool Open(engine::SceneObject& fromPanel);
  // The buttons.
  void Back();
  void PlayPause();
  void Half();
  void Double();
  void SwitchView();
  void Follow(int car);

  bool isOpen() const { return recording_.cars() > 0; }
  float clock() const { return clock_; }
  float speed() const { return speed_; }
  bool paused() const { return paused_; }
  int followed() const { return followed_; }
  View view() const { return view_; }
  int leader() const { return leader_; }
  // The copy of car `car` the replay moves; none while closed.
  engine::SceneObject* copy(int car) const;

 protected:
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  struct Hidden {
    engine::Ref<engine::SceneObject> object;
    bool active;
  };
  struct Shadow {
    engine::Ref<engine::SceneObject> car;
    float opacity;
  };
  struct CarCopy {
    PosedCar look;
    float progress = 0.f;  // metres along the route since the start, laps included
    float lastPlace = 0.f;
    bool posed = false;  // lastPlace holds a pose
  };

  void BuildCopies(const std::vector<engine::Ref<engine::SceneObject>>& cars);
  void HideRaceCars(const std::vector<engine::Ref<engine::SceneObject>>& cars);
  void Close();
  void Pose(float seconds);
  void FindLeader();
  void ChaseCamera(float dt);
  void TvCamera();
  void UpdateLabels();
  void PlaceCarButtons();
  std::string CarName(int car) const;

  RaceRecording recording_;
  std::vector<CarCopy> copies_;
  std::vector<Hidden> hidden_;
  std::vector<Shadow> shadows_;
  std::vector<engine::Vector3> tvPoints_;
  std::vector<std::string> names_;
  RoutePath route_;
  engine::Ref<engine::SceneObject> fromPanel_;
  engine::Ref<engine::SceneObject> hud_;
  bool hudWasActive_ = false;
  engine::Ref<engine::SceneObject> camera_;
  engine::Ref<vehicle::ChaseCamera> chase_;
  engine::Ref<engine::SceneObject> chaseTarget_;
  engine::Vector3 cameraRest_;
  engine::Quaternion cameraRestRotation_;
  float clock_ = 0.f, speed_ = 1.f;
  bool paused_ = false;
  int followed_ = 0, player_ = 0, leader_ = 0, tvPoint_ = -1;
  View view_ = View::Chase;
  float cameraYaw_ = 0.f;
  float fieldOfView_ = 60.f;  // the chase camera's own
  bool cameraPlaced_ = false;
};

}  // namespace game
