#pragma once
// A virtual player for automation: it drives the player's car of a race only through the input a
// person has on the phone. It holds the pointer in the gas or brake region of the screen, tilts
// the accelerometer to steer, presses the HUD's nitro button on straights and its reset button
// when the car is in trouble. It
// follows the track's racing line (the scene object "AIRoute"), looking further ahead the faster
// it goes, slowing for corners early enough for its car's brakes, and moving to a lane with room
// when cars are ahead of it.
//
// In its human modes it drives like a person holding a phone (HumanHand), at one of three skills
// (novice, person, expert): it sees the race late (its own car's trouble included), decides ten
// times a second, turns the phone no faster than a hand does, with a shake, holds the phone a few
// degrees off level without knowing it, steers by a rough picture of the tilt curve the player's
// settings give (learnt at a handful of tilts) rather than its exact inverse, keeps a finger on
// the gas or brake for a while once it is put there, taps reset and nitro a reaction time after
// it saw the need, and keeps a margin for a bend it has not yet driven through in this race.
//
// It is an engine system in the window's place: its PollInput runs in the input phase of every
// frame after the device back ends and before the UI routes the pointer, so what it writes is
// what the game reads in that frame.

#include <string_view>
#include <vector>

#include "app/HumanHand.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace engine {
class RigidBody;
}
namespace game {
class RaceManager;
}
namespace vehicle {
class CarController;
}

namespace app {

class Autopilot : public engine::EngineSystem {
 public:
  // Sideways acceleration it takes corners with, m/s², and the share of the car's braking it
  // counts on; a person learns these for the starting car.
  float cornerGrip = 17.f;
  float brakingShare = 0.7f;
  // In a car that holds more, the share of its tyres' and downforce's grip it learns to use.
  float cornerShare = 0.75f;
  // Cars closer ahead than this decide the lane; one in its lane (less than the width either
  // side) that it closes on too fast makes it lift or brake.
  float passingRange = 25.f;
  float passingWidth = 2.6f;
  // Seconds of trouble (stuck, backwards, on its side, off the road) before it taps reset.
  float stuckSeconds = 3.f;
  // Held against something (a wall, a car) with the gas down this long, it backs out for
  // backOutSeconds, turning its nose towards the line, up to twice before it taps reset.
  float jammedSeconds = 1.f;
  float backOutSeconds = 1.5f;
  // It taps reset when it has not got this far along the line in progressSeconds, whatever the
  // car is doing: pinned, creeping along a wall, circling.
  float progressMetres = 15.f;
  float progressSeconds = 8.f;

  // How far ahead on the line it steers for, in seconds of driving, and how hard it steers for
  // it; a person, seeing late, looks further and steers gentler.
  float lookAheadSeconds = 0.5f, steerGain = 2.2f;
  float humanLookAheadSeconds = 0.8f, humanSteerGain = 1.5f;
  // The share of its cornering a person uses, who sees the bend late, and the further share for a
  // bend it has not yet driven through in this race.
  float humanGripShare = 0.7f;
  float unseenGripShare = 0.85f;
  // The tilts, degrees apart, at which a person has learnt what the phone's tilt does; between
  // them it steers as if the curve were straight.
  float learntTiltStep = 5.f;

  // Human is a person; Novice and Expert the same with a novice's and an expert's hand.
  enum class Mode { Off, On, Human, Novice, Expert };

  explicit Autopilot(engine::Engine& engine) : engine_(engine) {}
  // The mode a script names: "off", "on", "human", "novice" or "expert"; false for anything else.
  static bool ParseMode(std::string_view name, Mode& mode);

  // Off lifts the finger, levels the phone and gives the input back to the player's devices
  // (real touches reach the buttons again). Human mode takes its hand's shake from the
  // engine's seed, so the same seed gives the same race.
  void SetMode(Mode mode);
  void SetOn(bool on) { SetMode(on ? Mode::On : Mode::Off); }
  bool on() const { return mode_ != Mode::Off; }
  Mode mode() const { return mode_; }
  // Whether it drives with a person's limits (Human, Novice or Expert).
  bool human() const { return mode_ == Mode::Human || mode_ == Mode::Novice || mode_ == Mode::Expert; }
  // The limits of its hand in the human modes; SetMode gives the skill's, change them after it.
  HumanHand& hand() { return hand_; }
  // The phone's tilt (g) a person aims at for a steering input: read off the game's own tilt
  // curve at every learntTiltStep degrees, straight between those.
  float LearntTiltFor(float steering) const;
  // Times it pressed the reset button, and times it backed out of a spot instead.
  int resets() const { return resets_; }
  int backOffs() const { return backOffs_; }

  engine::SystemOrder order() const override { return engine::SystemOrder::Window; }
  void PollInput() override;
  // A new scene's route may sit where the last one's did in memory: the old line is forgotten.
  void OnSceneLoaded(int index) override;

 private:
  game::RaceManager* Race() const;
  struct Drive {
    bool gas = false, brake = false;
    bool boost = false;  // a long way to accelerate: worth the nitro
    float steer = 0.f;
  };
  bool LoadRoute(engine::SceneObject& route);
  void BuildSpeedProfile(const vehicle::CarController& car, float braking);
  float CornerSpeed(const vehicle::CarController& car, float curvature, float margin) const;
  void MarkDriven(int from, int to);
  int Nearest(engine::Vector3 position) const;
  engine::Vector3 Ahead(int from, float metres) const;
  RaceView Observe(const vehicle::CarController& car) const;
  Drive Decide(const vehicle::CarController& car, const RaceView& view);
  struct Traffic {
    bool found = false;
    float ahead = 0.f, across = 0.f, closing = 0.f;
  };
  Traffic CarAhead(const RaceView& view, float lane) const;
  float ChooseLane(const RaceView& view, const engine::RigidBody* body, engine::Vector3 target);
  void Steer(const Drive& d, float dt);
  float TiltFor(float steering) const;
  void WatchForTrouble(const vehicle::CarController& car, const SeenCar& me, bool gas);
  float AllowedAt(int point) const;
  bool MadeProgress();
  void BackOut(Drive& d);
  void PressReset();
  void UseNitro(const vehicle::CarController& car, bool boost);
  void Press(const char* path);
  void PressNow(const char* path);

  engine::Engine& engine_;
  Mode mode_ = Mode::Off;
  HumanHand hand_;
  Drive decided_;  // the last decision, held until the next in human mode
  // The route the line was read from and the race being driven, found once a scene.
  engine::Ref<engine::SceneObject> route_;
  mutable engine::Ref<game::RaceManager> race_;
  std::vector<engine::Vector3> points_;
  std::vector<float> profile_;
  std::vector<float> unseenProfile_;  // with the margin for bends not yet driven through
  std::vector<bool> driven_;          // the line's points driven past in this race
  float spacing_ = 3.f;
  int cursor_ = -1;
  float stuckTime_ = 0.f;
  float jammedTime_ = 0.f;
  float backingTime_ = 0.f;  // left of backing out
  int backOuts_ = 0;         // since it last made progress
  int progressMark_ = -1;    // the line's point it last made progress from
  float sinceProgress_ = 0.f;
  float sinceNitroPress_ = 0.f;
  float lane_ = 0.f;  // metres right of the line it is driving in
  int resets_ = 0;
  int backOffs_ = 0;
};

}  // namespace app
