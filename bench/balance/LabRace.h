#pragma once
// One headless race on a track scene for the balance lab: the player's car and its opponents
// spawned on random grid slots with the settings the race gives them, held for the start lights,
// released, and counted through the waypoints by the race's rules until the player finishes
// (and a little longer, to see the margin to the next car). Everything that varies comes from
// the seed, so the same setup and seed give the same race. With LAB_DEBUG set in the environment
// it reports on standard error where each car was put back on the route.

#include <array>
#include <cstdint>
#include <vector>

namespace lab {

inline constexpr int kMaxCars = 11;
inline constexpr int kMaxLaps = 10;

struct RaceSetup {
  int track = 0;
  int laps = 2;
  int playerCar = -1;             // catalog id of the player's car, or -1 for a field of opponents only
  std::vector<int> opponentPool;  // catalog ids the opponents are drawn from, with replacement
  int opponents = 0;
  float mistakes = 0.f;  // the opponents' share of a beginner's mistakes, 0..1
  std::uint64_t seed = 1;
  float timeLimit = 900.f;    // seconds of racing before the race is called off
  bool runToLastCar = false;  // keep racing until every car has finished (pace and health runs)
};

// Plain data, so that worker processes can hand results back through shared memory.
struct CarRun {
  int model = -1;
  bool player = false;
  int lapsDone = 0;
  std::array<float, kMaxLaps> lapEnds{};  // seconds after the release at each completed lap
  float finishTime = -1.f;                // -1 when it did not finish
  int place = 0;                          // 1 = first to finish, 0 = did not finish
  int recoveries = 0;                     // times its driver put it back on the route
  float longestBackOut = 0.f;             // seconds of its longest reversing out
  float longestStall = 0.f;               // seconds of its longest spell without progress
  int skippedWaypoints = 0;
};

struct RaceRun {
  int cars = 0;
  std::array<CarRun, kMaxCars> car{};  // player first, then the opponents in spawning order
  float raceSeconds = 0.f;             // seconds raced after the release
  // When the first opponent crossed the line after a player who won, if the race clears the
  // opponents' lap counts at the player's finish (the game's race does); -1 otherwise.
  float nextHome = -1.f;
  bool ok = false;  // the track loaded and the field was spawned

  const CarRun* Player() const { return cars > 0 && car[0].player ? &car[0] : nullptr; }
  // The first opponent to finish, or none.
  const CarRun* BestOpponent() const;
};

// Runs one race in a fresh engine of its own. Creates and destroys the engine: call it from one
// thread of one process at a time.
RaceRun RunRace(const RaceSetup& setup);

}  // namespace lab
