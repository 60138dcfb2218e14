#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ScriptRunner.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/RouteSpeed.h"
#include "race/PlayerControls.h"
#include "race/RaceManager.h"
#include "race/TouchControls.h"

namespace app {

using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0.f, v.z};
}

}  // namespace

// The race's controller in the scene now, if a race is loaded. Looked up by name once a scene,
// not every frame: the reference reads as none when the scene goes.
game::RaceManager* Autopilot::Race() const {
  if (!race_)
    if (engine::SceneObject* o = engine::SceneObject::Find("RaceManager"))
      race_ = o->GetComponent<game::RaceManager>();
  return race_.get();
}

bool Autopilot::ParseMode(std::string_view name, Mode& mode) {
  constexpr std::pair<std::string_view, Mode> kNames[] = {{"off", Mode::Off},
                                                          {"on", Mode::On},
                                                          {"human", Mode::Human},
                                                          {"novice", Mode::Novice},
                                                          {"expert", Mode::Expert}};
  for (const auto& [n, m] : kNames)
    if (n == name) return mode = m, true;
  return false;
}

void Autopilot::SetMode(Mode mode) {
  mode_ = mode;
  cursor_ = progressMark_ = -1;
  stuckTime_ = jammedTime_ = backingTime_ = sinceProgress_ = 0.f;
  backOuts_ = 0;
  decided_ = {};
  driven_.assign(points_.size(), false);
  if (human())
    hand_ = HumanHand::ForSkill(mode == Mode::Novice   ? HumanHand::Skill::Novice
                                : mode == Mode::Expert ? HumanHand::Skill::Expert
                                                       : HumanHand::Skill::Person);
  hand_.Reset(engine_.seed());
  if (mode != Mode::Off) return;
  // The player's own fingers, keys and tilt take over again.
  auto& in = engine_.input();
  in.scriptControl = false;
  in.pointerDown = false;
  in.pointerVirtual = false;
  in.acceleration = {0.f, 0.f, -1.f};
}

void Autopilot::OnSceneLoaded(int) {
  route_ = nullptr;
  race_ = nullptr;
  points_.clear();
  profile_.clear();
  unseenProfile_.clear();
  driven_.clear();
  cursor_ = progressMark_ = -1;
  stuckTime_ = jammedTime_ = backingTime_ = sinceProgress_ = 0.f;
  backOuts_ = 0;
  decided_ = {};
  hand_.Reset(engine_.seed());
}

bool Autopilot::LoadRoute(engine::SceneObject& route) {
  points_.clear();
  for (engine::Transform* point : route.transform().children()) points_.push_back(point->position());
  route_ = &route;
  cursor_ = -1;
  profile_.clear();
  unseenProfile_.clear();
  driven_.assign(points_.size(), false);
  if (points_.size() < 8) return false;
  float length = 0.f;
  for (std::size_t i = 0; i < points_.size(); ++i)
    length += Vector3::Distance(points_[i], points_[(i + 1) % points_.size()]);
  spacing_ = length / static_cast<float>(points_.size());
  return true;
}

// The fastest speed at each point of the line that the tyres hold in its bend and the brakes
// can still bring down to what the next bends allow. In a car that holds more than the starting
// car, it learns to use a share of that. A person plans a second time with a wider margin, for
// the bends not yet driven through.
void Autopilot::BuildSpeedProfile(const vehicle::CarController& car, float braking) {
  const int w = std::max(2, static_cast<int>(std::lround(12.f / spacing_)));
  auto plan = [&](float margin) {
    return vehicle::RouteSpeedProfile(points_, spacing_, w, braking, [&](float curvature) {
      return CornerSpeed(car, std::max(curvature, 1e-4f), margin);
    });
  };
  // A person, who turns in late, leaves some of that grip in hand.
  profile_ = plan(human() ? humanGripShare : 1.f);
  unseenProfile_ = human() ? plan(humanGripShare * unseenGripShare) : profile_;
}

// The speed it may have at a point of the line: the plan for a bend it knows, or for one not yet
// driven through.
float Autopilot::AllowedAt(int point) const {
  const std::size_t i = static_cast<std::size_t>(point);
  return i < driven_.size() && driven_[i] ? profile_[i] : unseenProfile_[i];
}

// The speed at which a bend's sideways pull is what it takes corners with: cornerGrip, or the
// share cornerShare of what this car's tyres and downforce hold at that speed when that is more;
// `margin` of that is used.
float Autopilot::CornerSpeed(const vehicle::CarController& car, float curvature, float margin) const {
  constexpr float kFastest = 150.f;
  float speed = std::sqrt(margin * cornerGrip / curvature);
  const float share = margin * cornerShare;
  const float still = share * car.CorneringGripAt(0.f);
  const float room = curvature - (share * car.CorneringGripAt(1.f) - still);
  float learnt = room > still / (kFastest * kFastest) ? std::sqrt(still / room) : kFastest;
  return std::min(std::max(speed, learnt), kFastest);
}

// Each frame it looks near the last point, keeping the best distance found rather than working it
// out again for every comparison.
int Autopilot::Nearest(Vector3 position) const {
  const int n = static_cast<int>(points_.size());
  auto distance = [&](int i) { return Flat(points_[static_cast<std::size_t>(i)] - position).SqrMagnitude(); };
  int best = cursor_ < 0 ? 0 : cursor_;
  float bestDistance = distance(best);
  if (cursor_ < 0 || bestDistance > 30.f * 30.f) {
    for (int i = 1; i < n; ++i)
      if (float d = distance(i); d < bestDistance) best = i, bestDistance = d;
    return best;
  }
  for (int k = -3; k <= 25; ++k) {
    int i = cursor_ + k;
    i = n > 25 ? (i < 0 ? i + n : i >= n ? i - n : i) : (i % n + n) % n;
    if (float d = distance(i); d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

Vector3 Autopilot::Ahead(int from, float metres) const {
  const int n = static_cast<int>(points_.size());
  int steps = std::max(1, static_cast<int>(metres / spacing_));
  return points_[static_cast<std::size_t>((from + steps) % n)];
}

namespace {

SeenCar See(const engine::SceneObject& car) {
  const engine::Transform& t = car.transform();
  auto* body = car.GetComponent<engine::RigidBody>();
  Vector3 velocity = body ? body->velocity() : Vector3{};
  return {t.position(), Flat(t.forward()).Normalized(), velocity, Vector3::Dot(velocity, t.forward()),
          t.up().y};
}

}  // namespace

// The race as it is now: its own car, and every other car of the race.
RaceView Autopilot::Observe(const vehicle::CarController& car) const {
  RaceView view;
  view.me = See(car.sceneObject());
  view.me.speed = car.speed();
  if (game::RaceManager* race = Race())
    for (const auto* other : race->raceCars) {
      engine::SceneObject* o = other->thisCarObject.get();
      if (o && o != &car.sceneObject()) view.others.push_back(See(*o));
    }
  return view;
}

Autopilot::Drive Autopilot::Decide(const vehicle::CarController& car, const RaceView& view) {
  if (profile_.empty()) BuildSpeedProfile(car, std::max(1.f, car.brakeDeceleration() * brakingShare));
  const SeenCar& me = view.me;
  const float speed = me.speed;
  const int was = cursor_;
  cursor_ = Nearest(me.position);
  MarkDriven(was, cursor_);
  Drive d;
  // Steer for a point ahead on the line, as far as about half a second of driving, in the lane
  // with room when cars are ahead.
  const bool human = this->human();
  const float seconds = human ? humanLookAheadSeconds : lookAheadSeconds;
  Vector3 target = Ahead(cursor_, 6.f + seconds * std::max(speed, 0.f));
  Vector3 right = Vector3::Cross(Vector3::Up(), me.forward).Normalized();
  float lane = ChooseLane(view, car.rigidBody(), target);
  target += right * lane;
  Traffic traffic = CarAhead(view, lane);
  Vector3 to = Flat(target - me.position).Normalized();
  Vector3 forward = me.forward;
  float angle =
      std::atan2(Vector3::Dot(Vector3::Cross(forward, to), Vector3::Up()), Vector3::Dot(forward, to));
  // The gains are wheel angles as shares of a lock with the controller's usual room for slip;
  // the player's car reaches its grip at full input, so the same wheel takes more input.
  float lock = std::max(car.MaxSteeringAngleAt(speed), 0.5f);
  float reach = car.MaxSteeringAngleAt(speed, vehicle::CarController::kSteeringOverGrip) / lock;
  d.steer = std::clamp(angle * (human ? humanSteerGain : steerGain) * reach, -1.f, 1.f);
  // Slow down for what is coming in the next second or so.
  const int n = static_cast<int>(profile_.size());
  // A person who sees late knows it and slows that much earlier.
  const float early = 0.3f + (human ? hand_.reactionSeconds + hand_.decisionSeconds : 0.f);
  int lookahead = 2 + static_cast<int>(std::max(speed, 0.f) * early / spacing_);
  float allowed = AllowedAt((cursor_ + lookahead) % n);
  // Not into the back of a car that cannot be passed in time: lift, or brake when close.
  bool blocked = traffic.found && std::fabs(traffic.across) < 2.f && traffic.ahead > 0.f;
  float gap = blocked ? traffic.ahead - 5.f : 1e9f;
  bool closing = blocked && traffic.closing > 0.5f && gap < traffic.closing * 1.2f;
  if ((speed > allowed + 1.5f && speed > 4.f) || (closing && gap < traffic.closing * 0.6f))
    d.brake = true;
  else if (closing)
    d.gas = false;
  else if (speed < allowed)
    d.gas = true;
  d.boost = d.gas && !blocked && allowed > speed + 8.f;
  return d;
}

// The nearest car in the way ahead, if any: how far ahead, how far across (right positive) and
// how fast we close on it.
Autopilot::Traffic Autopilot::CarAhead(const RaceView& view, float lane) const {
  Traffic nearest;
  const SeenCar& me = view.me;
  Vector3 right = Vector3::Cross(Vector3::Up(), me.forward).Normalized();
  for (const SeenCar& other : view.others) {
    Vector3 to = Flat(other.position - me.position);
    float ahead = Vector3::Dot(to, me.forward);
    // Sideways from the lane we are taking, not from our own heading.
    float across = Vector3::Dot(to, right) - lane * std::clamp(ahead / 15.f, 0.f, 1.f);
    if (ahead < -1.f || ahead > passingRange || std::fabs(across) > passingWidth + 0.8f) continue;
    if (nearest.found && ahead > nearest.ahead) continue;
    nearest = {true, ahead, across, Vector3::Dot(me.velocity - other.velocity, me.forward)};
  }
  return nearest;
}

// Picks the lane to drive in, as a sideways offset from the line at the steering point: the one
// with the most room between the cars ahead, not through a wall, and near the line when there is
// room everywhere. The lane in use is kept unless another is clearly better.
float Autopilot::ChooseLane(const RaceView& view, const engine::RigidBody* body, Vector3 target) {
  const SeenCar& me = view.me;
  Vector3 forward = me.forward;
  Vector3 right = Vector3::Cross(Vector3::Up(), forward).Normalized();
  float reach = std::max(Vector3::Dot(Flat(target - me.position), forward), 1.f);
  struct Seen {
    float ahead, across;
  };
  std::vector<Seen> seen;
  for (const SeenCar& other : view.others) {
    Vector3 to = Flat(other.position - me.position);
    float ahead = Vector3::Dot(to, forward);
    if (ahead > -2.f && ahead < passingRange) seen.push_back({ahead, Vector3::Dot(to, right)});
  }
  if (seen.empty()) return lane_ = 0.f;
  // Each lane's score first, from the cars alone; then the lanes are looked down for a wall in
  // the best-scoring order, and only until the best clear one is found (and the kept lane, when
  // it could still be kept): the same lane as looking down all seven, for fewer rays.
  constexpr float kLanes[] = {-4.5f, -3.f, -1.5f, 0.f, 1.5f, 3.f, 4.5f};
  constexpr int kCount = 7;
  float scores[kCount];
  int order[kCount];
  for (int k = 0; k < kCount; ++k) {
    const float lane = kLanes[k];
    float room = 4.f;
    for (const Seen& c : seen) {
      float laneThere = lane * std::clamp(c.ahead / reach, 0.f, 1.f);
      room = std::min(room, std::fabs(c.across - laneThere));
    }
    scores[k] = std::min(room, 3.f) * 2.f - std::fabs(lane) * 0.25f;
    order[k] = k;
  }
  std::stable_sort(order, order + kCount, [&](int x, int y) { return scores[x] > scores[y]; });
  auto clear = [&](float lane) {
    Vector3 aim = target + right * lane;
    Vector3 from = me.position + Vector3::Up() * 0.7f;
    Vector3 path = aim + Vector3::Up() * 0.7f - from;
    engine::RaycastHit hit;
    return !(engine::Physics::Raycast(from, path, path.Magnitude(), &hit, body, false,
                                      engine::RayFilter::Obstacles) &&
             !hit.rigidBody);  // a wall in the way
  };
  float best = lane_, bestScore = -1e9f, keptScore = -1e9f;
  int bestIndex = -1;
  for (int k : order)
    if (clear(kLanes[k])) {
      best = kLanes[k], bestScore = scores[k], bestIndex = k;
      break;
    }
  for (int k = 0; k < kCount; ++k)
    if (kLanes[k] == lane_ && (k == bestIndex || (scores[k] > bestScore - 0.5f && clear(kLanes[k]))))
      keptScore = scores[k];
  if (keptScore > bestScore - 0.5f) best = lane_;
  return lane_ = best;
}

// The line's points from `from` up to `to` count as driven through, when that is a step forward.
void Autopilot::MarkDriven(int from, int to) {
  const int n = static_cast<int>(driven_.size());
  if (n == 0 || to < 0) return;
  int ahead = from < 0 ? 0 : ((to - from) % n + n) % n;
  if (ahead > 30) ahead = 0;
  for (int k = 0; k <= ahead; ++k) driven_[static_cast<std::size_t>((to - k + n) % n)] = true;
}

// A button tap: at once, or in the human modes once the hand's reaction time has passed.
void Autopilot::Press(const char* path) {
  if (human()) {
    hand_.Tap(path);
    return;
  }
  PressNow(path);
}

void Autopilot::PressNow(const char* path) {
  engine::SceneObject* o = ScriptRunner::FindPath(path);
  auto* button = o && o->activeInHierarchy() ? o->GetComponent<engine::ui::Button>() : nullptr;
  if (button && button->interactable) button->Press();
}

// In trouble: held against something with the gas down (it backs out first, as a person
// would), going backwards, lying on its side, off the road far from the line, or simply not
// getting anywhere along the line. A person would tap reset after a few seconds of that. What
// it judges by is `me`, its car as it sees it (late, in the human modes).
void Autopilot::WatchForTrouble(const vehicle::CarController& car, const SeenCar& me, bool gas) {
  if (!car.inputEnabled) {
    stuckTime_ = jammedTime_ = backingTime_ = sinceProgress_ = 0.f;
    backOuts_ = 0;
    progressMark_ = -1;
    return;
  }
  const float dt = engine::GameTime::deltaTime();
  bool jammed = gas && std::fabs(me.speed) < 1.f;
  jammedTime_ = jammed ? jammedTime_ + dt : 0.f;
  if (jammedTime_ >= jammedSeconds && backOuts_ < 2) {
    jammedTime_ = 0.f;
    backingTime_ = backOutSeconds;
    ++backOuts_;
    ++backOffs_;
  }
  float offLine = Flat(points_[static_cast<std::size_t>(cursor_)] - me.position).Magnitude();
  bool backwards = me.speed < -3.f && backingTime_ <= 0.f;
  bool trouble = jammed || backwards || me.upright < 0.3f || offLine > 15.f;
  stuckTime_ = trouble ? stuckTime_ + dt : 0.f;
  bool lost = !MadeProgress();
  if (stuckTime_ >= stuckSeconds + (backOuts_ < 2 ? 2.f * backOutSeconds : 0.f) || lost) PressReset();
}

// Whether it got far enough along the line lately; after too long without, it counts as lost.
bool Autopilot::MadeProgress() {
  const int n = static_cast<int>(points_.size());
  if (progressMark_ < 0) progressMark_ = cursor_;
  int ahead = ((cursor_ - progressMark_) % n + n) % n;
  if (ahead < n / 2 && static_cast<float>(ahead) * spacing_ >= progressMetres) {
    progressMark_ = cursor_;
    sinceProgress_ = 0.f;
    backOuts_ = 0;
    return true;
  }
  sinceProgress_ += engine::GameTime::deltaTime();
  return sinceProgress_ < progressSeconds;
}

// Reverses with the wheels turned the other way, so the nose swings towards the line.
void Autopilot::BackOut(Drive& d) {
  if (backingTime_ <= 0.f) return;
  backingTime_ -= engine::GameTime::deltaTime();
  d.gas = d.boost = false;
  d.brake = true;
  d.steer = d.steer > 0.f ? -1.f : 1.f;
}

void Autopilot::PressReset() {
  stuckTime_ = jammedTime_ = backingTime_ = sinceProgress_ = 0.f;
  backOuts_ = 0;
  progressMark_ = -1;
  ++resets_;
  cursor_ = -1;
  Press("RaceUI/HUD/ButtonReset");
}

void Autopilot::PollInput() {
  if (mode_ == Mode::Off) return;
  auto& in = engine_.input();
  in.scriptControl = true;
  // Its finger rests on the gas or brake region; like the keyboard's virtual finger it presses
  // no button it happens to rest on, whatever the display's layout (buttons it taps on purpose).
  in.pointerVirtual = true;
  game::RaceManager* race = Race();
  vehicle::CarController* car = race ? race->myCarController.get() : nullptr;
  engine::SceneObject* route = route_ ? route_.get() : engine::SceneObject::Find("AIRoute");
  if (!car || !route || (route != route_.get() && !LoadRoute(*route)) || points_.empty()) {
    in.pointerDown = false;
    in.acceleration = {0.f, 0.f, -1.f};
    return;
  }
  const float dt = engine::GameTime::deltaTime();
  const bool human = this->human();
  SeenCar me;
  if (!human) {
    RaceView now = Observe(*car);
    me = now.me;
    decided_ = Decide(*car, now);
  } else {
    const RaceView& seen = hand_.See(Observe(*car), dt);
    me = seen.me;
    if (hand_.TimeToDecide(dt)) decided_ = Decide(*car, seen);
    for (const std::string& button : hand_.Due()) PressNow(button.c_str());
  }
  if (cursor_ < 0) cursor_ = Nearest(me.position);
  Drive d = decided_;
  BackOut(d);
  HumanHand::Pedal pedal = d.brake ? HumanHand::Pedal::Brake
                           : d.gas ? HumanHand::Pedal::Gas
                                   : HumanHand::Pedal::None;
  if (human) pedal = hand_.Hold(pedal, dt);
  const int w = engine_.screenWidth(), h = engine_.screenHeight();
  in.pointerDown = pedal != HumanHand::Pedal::None;
  if (in.pointerDown)
    in.pointerPosition = pedal == HumanHand::Pedal::Gas
                             ? game::PlayerControls::GasPoint(game::RaceTouchLayout(), w, h)
                             : game::PlayerControls::BrakePoint(game::RaceTouchLayout(), w, h);
  Steer(d, dt);
  WatchForTrouble(*car, me, pedal == HumanHand::Pedal::Gas);
  UseNitro(*car, d.boost);
}

// The phone's tilt for the steering it wants: the race's tilt response turned round exactly, or
// in the human modes the person's rough picture of it, through the hand.
void Autopilot::Steer(const Drive& d, float dt) {
  float tilt = human() ? hand_.Tilt(LearntTiltFor(d.steer), dt) : TiltFor(d.steer);
  engine_.input().acceleration = {tilt, 0.f, -1.f};
}

float Autopilot::LearntTiltFor(float steering) const {
  game::RaceManager* race = Race();
  if (!race || !std::isfinite(steering) || steering == 0.f) return 0.f;
  const float wanted = std::min(std::fabs(steering), 1.f);
  const float step = std::max(learntTiltStep, 1.f);
  float lastDegrees = 0.f, lastSteering = 0.f;
  for (float degrees = step; degrees <= 90.f; degrees += step) {
    float s = vehicle::TiltToSteering(std::sin(degrees * engine::kDeg2Rad), race->controls.tilt);
    if (s >= wanted) {
      float t = s > lastSteering ? (wanted - lastSteering) / (s - lastSteering) : 1.f;
      float aim = lastDegrees + t * (degrees - lastDegrees);
      return std::copysign(std::sin(aim * engine::kDeg2Rad), steering);
    }
    lastDegrees = degrees, lastSteering = s;
  }
  return std::copysign(std::sin(lastDegrees * engine::kDeg2Rad), steering);
}

float Autopilot::TiltFor(float steering) const {
  game::RaceManager* race = Race();
  return race ? vehicle::SteeringToTilt(steering, race->controls.tilt) : steering;
}

// A tap on the nitro button now and then while there is a straight to use it on; the display
// decides whether the reserve allows a boost.
void Autopilot::UseNitro(const vehicle::CarController& car, bool boost) {
  sinceNitroPress_ += engine::GameTime::deltaTime();
  if (!boost || !car.inputEnabled || sinceNitroPress_ < 1.f) return;
  sinceNitroPress_ = 0.f;
  // A disc that says "NO NITRO" is not worth a tap.
  engine::SceneObject* none = ScriptRunner::FindPath("RaceUI/HUD/ButtonNOS/TextNoNitro");
  if (none && none->activeInHierarchy()) return;
  Press("RaceUI/HUD/ButtonNOS");
}

}  // namespace app
