/*
 * Keeps the lowest race and lap time of each level in the preferences store. Races and laps differ
 * only in their key and share the same helpers, where zero or less means no time.
 */
#include "data/BestTimes.h"

#include "data/ProfileKeys.h"
#include "platform/engine/store/Prefs.h"

namespace game {

using engine::Prefs;

namespace {

std::optional<std::int32_t> Read(const std::string& key) {
  std::int32_t v = Prefs::GetInt(key, 0);
  if (v > 0) return v;
  return std::nullopt;
}

// A tie does not win: against 61000, only 60999 or less does. With nothing stored, any positive
// time wins.
bool Beats(const std::string& key, std::int32_t ms) {
  if (ms <= 0) return false;
  auto best = Read(key);
  return !best || ms < *best;
}

// A time that does not beat the best never opens a batch; otherwise the batch's own result is
// returned.
bool Record(const std::string& key, std::int32_t ms) {
  return Beats(key, ms) && Prefs::Batch([&] { Prefs::SetInt(key, ms); });
}

}  // namespace

std::optional<std::int32_t> BestTimes::BestRace(int levelIndex) {
  return Read(BestRaceKey(levelIndex));
}
std::optional<std::int32_t> BestTimes::BestLap(int levelIndex) {
  return Read(BestLapKey(levelIndex));
}

bool BestTimes::BeatsRace(int levelIndex, std::int32_t milliseconds) {
  return Beats(BestRaceKey(levelIndex), milliseconds);
}
bool BestTimes::BeatsLap(int levelIndex, std::int32_t milliseconds) {
  return Beats(BestLapKey(levelIndex), milliseconds);
}
// Overwrites without comparing, so ask BeatsRace first or a slower time replaces the best.
void BestTimes::WriteRace(int levelIndex, std::int32_t milliseconds) {
  Prefs::SetInt(BestRaceKey(levelIndex), milliseconds);
}
void BestTimes::WriteLap(int levelIndex, std::int32_t milliseconds) {
  Prefs::SetInt(BestLapKey(levelIndex), milliseconds);
}

// Compares times only; that the race was won is for the caller to know.
bool BestTimes::RecordWin(int levelIndex, std::int32_t milliseconds) {
  return Record(BestRaceKey(levelIndex), milliseconds);
}
bool BestTimes::RecordLap(int levelIndex, std::int32_t milliseconds) {
  return Record(BestLapKey(levelIndex), milliseconds);
}

}  // namespace game
