#pragma once
// The slips of a driver who is not perfect, for AIDriver: a hesitant start, now and then a corner
// braked for too late (it arrives too fast, runs deep and has to gather the car up on the way
// out) or taken on a wide line, and a general caution in corners. All of it scales with one
// amount from 0 (a flawless driver) to 1 (a beginner), and draws its luck from its own seeded
// sequence, so the same race repeats exactly.

#include <cstdint>

namespace vehicle {

class DriverMistakes {
 public:
  // What the driver does differently this step.
  struct Slip {
    float speedScale = 1.f;  // on the speed it aims for
    float wide = 0.f;        // metres to the side of its line that it aims (positive: right)
    float gasCap = 1.f;      // the most gas it gives
  };

  void Reset(float amount, std::uint32_t seed);
  float amount() const { return amount_; }
  // The share of the grip it would count on in corners that a driver this cautious uses.
  float CornerCaution() const;
  // One physics step of racing: `speed` and `targetSpeed` in m/s, `driven` the metres along the
  // route so far.
  Slip Step(float speed, float targetSpeed, float driven);
  // How many corners it has got wrong so far.
  int slips() const { return slips_; }

 private:
  enum class Kind { None, LateBraking, WideLine };
  float Luck();  // 0..1
  void MaybeSlip(float driven);
  Slip StartSlip();

  float amount_ = 0.f;
  std::uint32_t state_ = 1;
  float raced_ = 0.f;  // seconds since the start
  float holdFor_ = 0.f;
  bool braking_ = false;
  Kind kind_ = Kind::None;
  float slipFrom_ = -1e9f;  // route distance where the current or last slip began
  float wideSide_ = 1.f;
  int slips_ = 0;
};

}  // namespace vehicle
