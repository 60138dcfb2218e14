#pragma once
// What limits a person driving by touch and tilt, for the virtual player's human mode: they see
// the race a reaction time late, make up their mind a few times a second, turn the phone only so
// fast, their hand shakes, and a finger put on the gas or the brake stays there a while. The
// virtual player decides what it wants; the hand turns that into what a person's hand would do.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/engine/core/Math.h"

namespace app {

// One car as seen: where it is, which way it points (flat), how it moves.
struct SeenCar {
  engine::Vector3 position, forward, velocity;
  float speed = 0.f;  // along its heading, m/s
};

// The race as seen at one moment: the driven car and the others.
struct RaceView {
  SeenCar me;
  std::vector<SeenCar> others;
};

class HumanHand {
 public:
  enum class Pedal { None, Gas, Brake };

  float reactionSeconds = 0.25f;   // how late the race is seen
  float decisionSeconds = 0.1f;    // a new decision this often
  float tiltRate = 2.f;            // the most the phone turns, g of sideways reading per second
  float shake = 0.03f;             // the hand's tremor, g (one standard deviation)
  float shakeSeconds = 0.12f;      // how long one wobble of the hand takes
  float pedalHoldSeconds = 0.35f;  // the least time a finger stays where it was put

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
  // than tiltRate, with the tremor on top.
  float Tilt(float wanted, float dt);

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
  std::mt19937_64 luck_;
};

}  // namespace app
