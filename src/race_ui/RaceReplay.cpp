/*
 * Plays a recorded race back on copies of its cars. Open decodes the recorder's buffer, builds the
 * copies, hides the real cars, the HUD and the calling panel, and takes over the camera; Close
 * undoes the changes to the race, and Back also returns to the panel. Each frame advances the
 * replay's own clock, poses the copies and picks the leader, after which the camera is placed
 * behind the followed car or at a roadside point near the leader. Names, copies and recorded cars
 * share one index, so a car that is gone keeps its slot.
 */
#include "race_ui/RaceReplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Car.h"
#include "data/RaceTime.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/vehicle/ChaseCamera.h"
#include "race/RaceEntrant.h"
#include "race/RaceManager.h"
#include "race/RaceRecorder.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;

namespace {

// The chase camera's place: behind the car's origin and above it, looking a little ahead.
constexpr float kChaseBehind = 7.5f, kChaseAbove = 2.6f, kChaseSwing = 3.f;
// TV points: one every this many metres of route, this far to its side (alternating) and up.
constexpr float kTvSpacing = 45.f, kTvSide = 12.f, kTvAbove = 4.f;
// The TV camera cuts when the leader is this far from its point and another is nearer.
constexpr float kTvCut = 32.f;
// The TV camera's view is narrower than the chase camera's: it watches from the side of the road.
constexpr float kTvFieldOfView = 30.f;

// Points beside the route, every kTvSpacing metres, on alternate sides.
std::vector<Vector3> TvPoints(const std::vector<Vector3>& route) {
  std::vector<Vector3> points;
  // Starting at the full spacing gives the first leg with any length a point at once.
  float along = kTvSpacing;
  for (std::size_t i = 0; i < route.size(); ++i) {
    Vector3 a = route[i], b = route[(i + 1) % route.size()];
    Vector3 leg{b.x - a.x, 0.f, b.z - a.z};
    float length = leg.Magnitude();
    if (length <= 0.f) continue;
    along += length;
    // Points stand only at the start of a leg, so the spacing is a minimum. With legs of 20 m, the
    // first point is at route[0]; the sum then runs 20, 40, 60, and the next point is at route[3],
    // 60 m on.
    if (along < kTvSpacing) continue;
    along = 0.f;
    // Swapping x and z with one sign changed turns the leg a quarter turn on the level, and
    // dividing by its length leaves exactly kTvSide metres. A 10 m leg along +z gives (10, 0, 0) *
    // 12 / 10, which is 12 m towards +x; the next point goes to the other side.
    Vector3 side = Vector3{leg.z, 0.f, -leg.x} * ((points.size() % 2 ? -kTvSide : kTvSide) / length);
    points.push_back(a + side + Vector3{0.f, kTvAbove, 0.f});
  }
  return points;
}

// Height is left out, so neither the raised TV points nor a hilly track affects which point counts
// as nearest.
float FlatDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

SceneObject* RaceReplay::copy(int car) const {
  return car >= 0 && car < static_cast<int>(copies_.size()) ? copies_[car].look.root() : nullptr;
}

std::string RaceReplay::CarName(int car) const {
  return car >= 0 && car < static_cast<int>(names_.size()) ? names_[car] : std::string();
}

// The checks that can fail all come before the first change to the scene, so a false return leaves
// the panel, the cars and the camera as they were.
bool RaceReplay::Open(SceneObject& fromPanel) {
  SceneObject* managerObject = SceneObject::Find("RaceManager");
  RaceManager* race = managerObject ? managerObject->GetComponent<RaceManager>() : nullptr;
  RaceRecorder* recorder = managerObject ? managerObject->GetComponent<RaceRecorder>() : nullptr;
  if (!race || !recorder || !recorder->buffer()) {
    engine::Log::Error("Replay: this race has no recording");
    return false;
  }
  std::string error;
  auto decoded = RaceRecording::Decode(recorder->buffer()->Bytes(), error);
  if (!decoded) {
    engine::Log::Error("Replay: " + error);
    return false;
  }
  recording_ = std::move(*decoded);
  const auto& cars = recorder->cars();
  names_.clear();
  player_ = 0;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    // The name falls back in steps: "CAR 1" by position, replaced by the model's name when the
    // race still lists the car, and by "YOU" for the player's.
    std::string name = "CAR " + std::to_string(i + 1);
    for (const RaceEntrant* e : race->raceCars)
      if (e->thisCarObject.get() == cars[i].get() && e->car) name = e->car->carName;
    if (cars[i].get() && cars[i].get() == race->playerCarObject.get()) {
      player_ = static_cast<int>(i);
      name = "YOU";
    }
    names_.push_back(name);
  }
  route_ = RoutePath::OfTrack();
  tvPoints_ = TvPoints(route_.points());
  // The copies are made first, from cars still looking as the race left them; HideRaceCars then
  // switches their parts off and sets their shadows' opacity to 0.
  BuildCopies(cars);
  HideRaceCars(cars);
  if (engine::Transform* hud =
          sceneObject().transform().parent() ? sceneObject().transform().parent()->Find("HUD") : nullptr) {
    hud_ = &hud->sceneObject();
    // The HUD's state is remembered so that Close does not show one that was already off.
    hudWasActive_ = hud->sceneObject().activeSelf();
    hud->sceneObject().SetActive(false);
  }
  PlaceCarButtons();
  chase_ = race->chaseCamera;
  if (vehicle::ChaseCamera* chase = chase_.get()) {
    // The target is kept for Close and taken away, because from here on the replay moves this
    // camera object itself.
    chaseTarget_ = chase->target;
    chase->target = nullptr;
    camera_ = &chase->sceneObject();
    cameraRest_ = camera_->transform().position();
    // TvCamera narrows the field of view, so the race's own value is kept for ChaseCamera and
    // Close.
    if (auto* lens = camera_->GetComponent<engine::Camera>()) fieldOfView_ = lens->fieldOfView;
    cameraRestRotation_ = camera_->transform().rotation();
  }
  fromPanel_ = &fromPanel;
  fromPanel.SetActive(false);
  clock_ = 0.f;
  speed_ = 1.f;
  paused_ = false;
  followed_ = player_;
  leader_ = 0;
  view_ = View::Chase;
  tvPoint_ = -1;
  cameraPlaced_ = false;
  sceneObject().SetActive(true);
  // Posing at once puts the copies on their starting places before the first OnFrame. They are
  // freshly built and not yet posed, so their progress starts at 0.
  Pose(0.f);
  UpdateLabels();
  engine::Log::Info("Replay of " + std::to_string(recording_.cars()) + " cars, " +
                    FormatRaceTime(static_cast<std::int64_t>(recording_.duration() * 1000.f)));
  return true;
}

void RaceReplay::HideRaceCars(const std::vector<engine::Ref<SceneObject>>& cars) {
  hidden_.clear();
  shadows_.clear();
  for (const auto& ref : cars) {
    SceneObject* car = ref.get();
    if (!car) continue;
    // Only the children are switched off and the car object stays active, so its shadow, a
    // component on the car itself, has to be hidden through its opacity. Each child's state is
    // stored because some may have been off already.
    for (engine::Transform* child : car->transform().children()) {
      hidden_.push_back({&child->sceneObject(), child->sceneObject().activeSelf()});
      child->sceneObject().SetActive(false);
    }
    if (auto* shadow = car->GetComponent<engine::BlobShadow>()) {
      shadows_.push_back({car, shadow->opacity});
      shadow->opacity = 0.f;
    }
  }
}

void RaceReplay::BuildCopies(const std::vector<engine::Ref<SceneObject>>& cars) {
  copies_.clear();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    // The entry is added before the check for a missing car, so copies_[i] remains the car that
    // PoseAt(i, ...) reads.
    CarCopy& c = copies_.emplace_back();
    SceneObject* car = cars[i].get();
    if (!car) continue;  // a car gone from the race: nothing to show
    c.look = PosedCar(*car, "Replay " + std::to_string(i));
    if (auto* shadow = car->GetComponent<engine::BlobShadow>()) {
      auto* s = c.look.root()->AddComponent<engine::BlobShadow>();
      s->size = shadow->size;
      s->height = shadow->height;
    }
  }
}

void RaceReplay::Pose(float seconds) {
  for (int i = 0; i < static_cast<int>(copies_.size()); ++i) {
    CarCopy& c = copies_[i];
    if (!c.look.root()) continue;
    CarPose pose = recording_.PoseAt(i, seconds);
    float place = route_.empty() ? 0.f : route_.Locate(pose.position).distance;
    if (!c.posed) {
      c.progress = 0.f;
      c.look.Restart();
    } else if (!route_.empty()) {
      // Progress adds up signed steps, so it grows past one lap where the place itself wraps: on a
      // 400 m route, going from 390 to 10 adds 20. This holds while a car moves less than half the
      // route between two calls; a longer step would be taken as the short way back.
      c.progress += route_.Advance(c.lastPlace, place);
    }
    c.posed = true;
    c.lastPlace = place;
    c.look.Pose(pose);
  }
}

void RaceReplay::FindLeader() {
  // A car must be more than a centimetre ahead to take the lead, so two cars running level do not
  // swap it, and with it the TV camera's subject, on every frame.
  for (int i = 0; i < static_cast<int>(copies_.size()); ++i)
    if (copies_[i].progress > copies_[leader_].progress + 0.01f) leader_ = i;
  if (leader_ >= static_cast<int>(copies_.size())) leader_ = 0;
}

void RaceReplay::OnFrame() {
  if (!isOpen()) return;
  float previous = clock_;
  // The game's own pause (the player left the game) holds the replay too.
  bool held = paused_ || engine::GameTime::timeScale() == 0.f;
  // Unscaled time is used so that the replay's pace depends only on speed_; the game's time scale
  // matters only when it is 0, through the check above.
  if (!held) clock_ += engine::GameTime::unscaledDeltaTime() * speed_;
  // The clock is pinned to the exact end and paused there, which is the state PlayPause recognises
  // when it starts over.
  if (clock_ >= recording_.duration()) {
    clock_ = recording_.duration();
    paused_ = true;
  }
  if (clock_ < previous) {
    for (CarCopy& c : copies_) c.posed = false;
    leader_ = 0;
  }
  Pose(clock_);
  FindLeader();
  UpdateLabels();
}

void RaceReplay::OnLateFrame() {
  if (!isOpen()) return;
  // A route without usable legs yields no TV points; the chase camera then serves the TV view too.
  if (view_ == View::Tv && !tvPoints_.empty())
    TvCamera();
  else
    ChaseCamera(engine::GameTime::unscaledDeltaTime() * (paused_ ? 0.f : speed_));
}

void RaceReplay::ChaseCamera(float dt) {
  SceneObject* camera = camera_.get();
  SceneObject* car = copy(followed_);
  if (!camera || !car) return;
  // Set on each call, because the view may just have changed from the TV camera's narrower lens.
  if (auto* lens = camera->GetComponent<engine::Camera>()) lens->fieldOfView = fieldOfView_;
  Vector3 at = car->transform().position();
  Vector3 forward = car->transform().forward();
  float wanted = std::atan2(forward.x, forward.z);
  if (!cameraPlaced_) {
    cameraYaw_ = wanted;
    cameraPlaced_ = true;
  } else {
    // The remainder picks the shorter way round: from 170 to -170 degrees the raw difference is
    // -340, which becomes a turn of +20.
    float turn = std::remainder(wanted - cameraYaw_, 2.f * engine::kPi);
    // The exponential makes the swing independent of the frame rate. With dt = 0.1 it closes 1 -
    // exp(-0.3), about 26 percent of the gap, and with dt = 0 it closes none.
    cameraYaw_ += turn * (1.f - std::exp(-kChaseSwing * dt));
  }
  // This vector points the way the camera faces, so it is subtracted to stand behind the car and
  // added to look ahead of it.
  Vector3 back{std::sin(cameraYaw_), 0.f, std::cos(cameraYaw_)};
  camera->transform().SetPosition(at - back * kChaseBehind + Vector3{0.f, kChaseAbove, 0.f});
  camera->transform().LookAt(at + back * 2.f + Vector3{0.f, 0.9f, 0.f});
}

void RaceReplay::TvCamera() {
  SceneObject* camera = camera_.get();
  SceneObject* car = copy(leader_);
  if (!camera || !car) return;
  Vector3 at = car->transform().position();
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(tvPoints_.size()); ++i)
    if (FlatDistance(tvPoints_[i], at) < FlatDistance(tvPoints_[nearest], at)) nearest = i;
  // A value of -1 forces a choice. Otherwise the camera stays put while the leader is within
  // kTvCut, even if another point is nearer: at 30 m it holds, at 33 m it cuts. This avoids
  // flicking between two points at about equal distance.
  if (tvPoint_ < 0 || (nearest != tvPoint_ && FlatDistance(tvPoints_[tvPoint_], at) > kTvCut))
    tvPoint_ = nearest;
  camera->transform().SetPosition(tvPoints_[tvPoint_]);
  camera->transform().LookAt(at + Vector3{0.f, 0.8f, 0.f});
  if (auto* lens = camera->GetComponent<engine::Camera>()) lens->fieldOfView = kTvFieldOfView;
}

// The buttons of the cars raced, side by side in the middle of the top edge.
void RaceReplay::PlaceCarButtons() {
  constexpr float kSpacing = 114.f;
  int shown = std::min(static_cast<int>(copies_.size()), static_cast<int>(carButtons.size()));
  for (int i = 0; i < static_cast<int>(carButtons.size()); ++i) {
    SceneObject* b = carButtons[i].get();
    if (!b) continue;
    b->SetActive(i < shown);
    // The row is centred on the buttons shown: three stand at -114, 0 and 114, two at -57 and 57.
    if (auto* rect = b->GetComponent<engine::ui::UiRect>())
      rect->anchoredPosition.x = (i - (shown - 1) / 2.f) * kSpacing;
  }
}

void RaceReplay::UpdateLabels() {
  if (engine::ui::Text* t = textClock.get())
    t->text = FormatRaceTime(static_cast<std::int64_t>(clock_ * 1000.f)) + " / " +
              FormatRaceTime(static_cast<std::int64_t>(recording_.duration() * 1000.f));
  if (engine::ui::Text* t = textSpeed.get()) t->text = speed_ == 1.f ? "x1" : speed_ < 1.f ? "x0.5" : "x2";
  if (engine::ui::Text* t = textView.get()) t->text = view_ == View::Tv ? "TV" : "CHASE";
  if (engine::ui::Text* t = textPlay.get()) t->text = paused_ ? "PLAY" : "PAUSE";
  for (std::size_t i = 0; i < carButtons.size(); ++i) {
    // The name labels are a separate list that may be shorter than the buttons, hence the bounds
    // check.
    if (i < carNames.size())
      if (engine::ui::Text* t = carNames[i].get()) {
        t->text = CarName(static_cast<int>(i));
        t->color =
            static_cast<int>(i) == followed_ ? engine::Color::Rgb(255, 200, 60) : engine::Color::White();
      }
  }
}

void RaceReplay::PlayPause() {
  if (!isOpen()) return;
  if (paused_ && clock_ >= recording_.duration()) clock_ = 0.f;  // from the end: again from the start
  paused_ = !paused_;
  UpdateLabels();
}

void RaceReplay::Half() {
  // A second press returns to normal speed, and a press while at x2 goes straight to x0.5; Double
  // mirrors this. Comparing floats exactly works because 0.5, 1 and 2 are assigned as they are,
  // never computed.
  speed_ = speed_ == 0.5f ? 1.f : 0.5f;
  UpdateLabels();
}

void RaceReplay::Double() {
  speed_ = speed_ == 2.f ? 1.f : 2.f;
  UpdateLabels();
}

void RaceReplay::SwitchView() {
  view_ = view_ == View::Tv ? View::Chase : View::Tv;
  // Both cameras forget where they were, so the new view cuts to its place: TvCamera picks the
  // nearest point afresh and ChaseCamera takes the car's heading without swinging from an old one.
  tvPoint_ = -1;
  cameraPlaced_ = false;
  UpdateLabels();
}

void RaceReplay::Follow(int car) {
  // There can be more buttons than cars, so an index without a copy is ignored.
  if (car < 0 || car >= static_cast<int>(copies_.size())) return;
  followed_ = car;
  // Picking a car also leaves the TV view, which shows the leader whichever car is followed.
  view_ = View::Chase;
  cameraPlaced_ = false;
  UpdateLabels();
}

void RaceReplay::Close() {
  for (CarCopy& c : copies_)
    if (SceneObject* root = c.look.root()) SceneObject::Destroy(root);
  copies_.clear();
  for (const Hidden& h : hidden_)
    if (SceneObject* o = h.object.get()) o->SetActive(h.active);
  hidden_.clear();
  for (const Shadow& s : shadows_)
    if (SceneObject* car = s.car.get())
      if (auto* shadow = car->GetComponent<engine::BlobShadow>()) shadow->opacity = s.opacity;
  shadows_.clear();
  if (SceneObject* camera = camera_.get()) {
    // The camera goes back to the place and lens it had when Open took it, and only then does the
    // race's chase camera get its target again.
    camera->transform().SetPositionAndRotation(cameraRest_, cameraRestRotation_);
    if (auto* lens = camera->GetComponent<engine::Camera>()) lens->fieldOfView = fieldOfView_;
  }
  if (vehicle::ChaseCamera* chase = chase_.get()) {
    chase->target = chaseTarget_;
    chase->Snap();
  }
  if (SceneObject* hud = hud_.get()) hud->SetActive(hudWasActive_);
  hud_ = nullptr;
  recording_ = RaceRecording();
}

void RaceReplay::Back() {
  if (!isOpen()) return;
  // Close must run before this object is switched off, because OnDisabled drops hidden_ and
  // shadows_ without restoring what they list, and the race's cars would stay invisible.
  Close();
  sceneObject().SetActive(false);
  if (SceneObject* panel = fromPanel_.get()) panel->SetActive(true);
}

// The scene is going (or the display with it): the copies go too, and nothing hidden is shown
// again on the way out.
void RaceReplay::OnDisabled() {
  if (!isOpen()) return;
  for (CarCopy& c : copies_)
    if (SceneObject* root = c.look.root()) SceneObject::Destroy(root);
  copies_.clear();
  hidden_.clear();
  shadows_.clear();
  recording_ = RaceRecording();
}

}  // namespace game
