#pragma once
// What limits a person driving by touch and tilt, for the virtual player's human modes: they see
// the race a reaction time late, make up their mind a few times a second, turn the phone only so
// fast, their hand shakes, the phone is never held quite level (a lean of a few degrees that
// wanders slowly), a finger put on the gas or the brake stays there a while, and a button they
// mean to tap is tapped a reaction time after they saw the need. The virtual player decides what
// it wants; the hand turns that into what a person's hand would do.

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace app {

// One car as seen: where it is, which way it points (flat), how it moves.
struct SeenCar {
  engine::Vector3 position, forward, velocity;
  float speed = 0.f;    // along its heading, m/s
  float upright = 1.f;  // how far its roof points up: 1 on its wheels, 0 on its side
};

// The race as seen at one moment: the driven car and the others.
struct RaceView {
  SeenCar me;
  std::vector<SeenCar> others;
};

class HumanHand {
 public:
  enum class Pedal { None, Gas, Brake };
  // The three people the virtual player can be: a novice, a person (the defaults below) and an
  // expert. These limits are the yardstick the opponents are fitted against.
  enum class Skill { Novice, Person, Expert };

  float reactionSeconds = 0.25f;   // how late the race is seen
  float decisionSeconds = 0.1f;    // a new decision this often
  float tiltRate = 2.f;            // the most the phone turns, g of sideways reading per second
  float shake = 0.03f;             // the hand's tremor, g (one standard deviation)
  float shakeSeconds = 0.12f;      // how long one wobble of the hand takes
  float pedalHoldSeconds = 0.35f;  // the least time a finger stays where it was put
  float leanDegrees = 3.f;         // the most the phone's idea of level is off, either way
  float leanSeconds = 4.f;         // how long the lean takes to wander to a new angle

  // A hand with the limits of a skill: Novice 0.35 s late, 0.06 g shake, 1.2 g/s; Person
  // 0.25 s, 0.03 g, 2 g/s; Expert 0.15 s, 0.02 g, 2 g/s. The rest is the same for all three.
  static HumanHand ForSkill(Skill skill);

  // A fresh hand: nothing seen yet, the phone level, no finger down, its own tremor from `seed`.
  void Reset(std::uint64_t seed);
  // Takes in the race as it is now and gives back the view from reactionSeconds ago (the
  // oldest one kept while less time has passed).
  const RaceView& See(RaceView now, float dt);
  // Whether a new decision is due after `dt` more seconds.
  bool TimeToDecide(float dt);
  // The pedal actually held when `wanted` is asked for.
  Pedal Hold(Pedal wanted, float dt);
  // The phone's sideways reading when `wanted` (g) is aimed at: turned towards it no faster
  // than tiltRate, with the tremor and the lean on top.
  float Tilt(float wanted, float dt);
  // The lean now, g of sideways reading (within the sine of leanDegrees either way).
  float lean() const;
  // A button the person means to tap (its path); it is tapped once reactionSeconds of what See
  // was given have passed. Due gives the taps that are due now, oldest first, and forgets them.
  void Tap(const std::string& button);
  std::vector<std::string> Due();

 private:
  struct Moment {
    float time;
    RaceView view;
  };
  std::deque<Moment> seen_;
  float clock_ = 0.f;
  float sinceDecision_ = 0.f;
  Pedal pedal_ = Pedal::None;
  float pedalHeld_ = 0.f;
  float tilt_ = 0.f;
  float wobbleFrom_ = 0.f, wobbleTo_ = 0.f, wobbleTime_ = 0.f;
  float leanFrom_ = 0.f, leanTo_ = 0.f, leanTime_ = 0.f;  // degrees, degrees, seconds
  struct Pending {
    float due;
    std::string button;
  };
  std::deque<Pending> taps_;
  std::mt19937_64 luck_;
};

}  // namespace app
