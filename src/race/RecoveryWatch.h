#pragma once
// The rules that help a player who is lost, decided from regular looks at the player's car:
//  - "WRONG WAY" after 2 s of driving nose first against the route;
//  - an automatic reset after 5 s of holding the gas, without letting go, while the car stays
//    where it is or goes backwards along the route, without getting 5 m further along it
//    (nosed into a wall, stuck on a car, or driving the wrong way);
//  - an automatic reset after 2 s on the car's side or roof;
//  - an automatic reset when a car that keeps moving gets nowhere: over 12 s it travelled 25 m
//    or more, any way, and got less than 15 m further along the route (rocking back and forth
//    against a wall, circling, or driving the wrong way with the gas let go now and then).
// A plain record with no engine in it; RaceMarshal feeds it and carries out the reset.

namespace game {

class RecoveryWatch {
 public:
  static constexpr float kWrongWaySeconds = 2.f;
  static constexpr float kWrongWaySpeed = 2.f;  // m/s against the route that counts as driving
  static constexpr float kStuckSeconds = 5.f;   // of gas held without progress
  static constexpr float kProgressMetres = 5.f;
  static constexpr float kFreeSpeed = 3.f;  // m/s: slower than this the car counts as held in place
  static constexpr float kOverturnedSeconds = 2.f;
  static constexpr float kOverturnedUp = 0.4f;  // the car's up axis this low: past about 66° of roll
  static constexpr float kRockingSeconds = 12.f;
  static constexpr float kRockingTravel = 25.f;    // metres moved in that time, any direction
  static constexpr float kRockingProgress = 15.f;  // metres along the route that count as getting somewhere

  // One look at the car.
  struct Look {
    float seconds = 0.f;  // since the last look
    bool gasHeld = false;
    float speed = 0.f;           // m/s, any direction
    float advance = 0.f;         // metres along the route since the last look; negative backwards
    float speedAgainst = 0.f;    // m/s the car moves against the route (negative: with it)
    bool facingAgainst = false;  // its nose points against the route
    float upY = 1.f;             // the world-up part of the car's up axis: 1 upright, 0 on its side
  };

  // True when the car is to be reset now; the watch then starts afresh.
  bool Update(const Look& look);
  bool wrongWay() const { return Reached(againstFor_, kWrongWaySeconds); }
  // Forgets everything seen (a reset, or the car's input off).
  void Clear() { *this = RecoveryWatch(); }

 private:
  // Looks come at a tenth of a second, which sums to a hair under the whole seconds.
  static bool Reached(float seconds, float limit) { return seconds >= limit - 1e-3f; }

  float againstFor_ = 0.f;
  float stuckFor_ = 0.f;
  float gained_ = 0.f;  // metres gained along the route in this count, never below 0
  float overturnedFor_ = 0.f;
  // The present span of the rocking rule: its length, the metres along the route and travelled.
  float spanFor_ = 0.f;
  float spanAdvance_ = 0.f;
  float spanTravel_ = 0.f;

  bool Rocking(const Look& look);
};

}  // namespace game
