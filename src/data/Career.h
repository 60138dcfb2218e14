#pragma once
// The player's career: what a finished race earns and keeps. The race calls FinishRace once, as
// the player's car completes its last lap; the reward, the unlock of the next level and the best
// times it beats are saved as one change of the profile (GAME::Change), so a crash or a refused
// save keeps all of them or none. The result panels only show the answer.

#include <cstdint>

namespace game {

// What a finished race came to, as the panels show it.
struct RaceResult {
  int level = 0;             // catalog level index
  int place = 0;             // 1 is a win; 0 before a finish
  std::int32_t coins = 0;    // earned: the level's reward on a win, the consolation otherwise
  std::int32_t raceMs = 0;   // the race time (data/RaceTime.h)
  std::int32_t lapMs = 0;    // the race's fastest lap; 0 when no lap was completed
  bool newBestRace = false;  // a win faster than the stored best, and saved
  bool newBestLap = false;   // a lap faster than the stored best lap, and saved
  // One of those beat a best the profile already held (a level's first best time breaks none):
  // the win panel's "NEW RECORD".
  bool newRecord = false;
  bool saved = false;  // false: the store refused; the game and the store are as they were
  bool won() const { return place == 1; }
};

class Career {
 public:
  static constexpr std::int32_t kConsolationCoins = 50;

  // The player finished catalog level `level` in `place`, with the race's fastest lap `lapMs`
  // (0: none) and race time `raceMs`. A win pays the level's reward and unlocks the next level
  // (after the last level too: its key names an index no level has, and nothing reads it); any
  // other place pays kConsolationCoins. The race time is kept as the level's best when a win beats
  // it, the lap when it beats the best lap, won race or not. One change of the profile; a refused
  // one is logged, shows GAME::kNotSavedNotice and changes nothing.
  static RaceResult FinishRace(int level, int place, std::int32_t lapMs, std::int32_t raceMs);
};

}  // namespace game
