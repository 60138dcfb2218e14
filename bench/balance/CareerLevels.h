#pragma once
// The career as the lab races it: a row per level, the economy played forward, and the
// summary of a level's races.

#include <vector>

#include "balance/Catalog.h"
#include "balance/LabOptions.h"
#include "balance/LabRace.h"

namespace lab {

struct LevelRow {
  int index = 0;
  LevelInfo level;
  int car = 0;
  long earnedBefore = 0;  // every coin the career has paid before this level
  float winRate = 1.f;
  float medianTime = 0.f, medianPlace = 0.f, medianMargin = 0.f;
  long coinsAfter = 0;  // what is left once the level is won, with only the lab's car bought
  bool raced = false;
};

// Plays the economy forward (see the definition); true when a row needs racing again because
// its car changed or it has not been raced yet.
bool Plan(const Catalog& catalog, std::vector<LevelRow>& rows, int seeds);
// The opponents' mistakes at the level's difficulty: the lab's override, or below 0 for the
// game's own.
float MistakesFor(const LevelInfo& level, const LabOptions& o);
// The lab's slack override for a level (catalog index), or below 0 for the game's own.
float SlackFor(int level, const LabOptions& o);
// Race `seed` (0 to N-1) of a level in its car, with opponents making `mistakes` (below 0: what
// the game gives them): the game's own race with the virtual player, or with --stand-in the
// lab's race with a flawless computer driver in the player's car.
RaceRun RaceLevel(const LevelRow& row, int seed, float mistakes, const LabOptions& o);
// Win rate and medians of a level's `seeds` races.
void Summarise(LevelRow& row, const RaceRun* runs, int seeds);

}  // namespace lab
