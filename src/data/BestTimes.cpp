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

bool Record(const std::string& key, std::int32_t ms) {
  if (ms <= 0) return false;
  auto best = Read(key);
  if (best && *best <= ms) return false;
  Prefs::SetInt(key, ms);
  return true;
}

}  // namespace

std::optional<std::int32_t> BestTimes::BestRace(int levelIndex) {
  return Read(BestRaceKey(levelIndex));
}
std::optional<std::int32_t> BestTimes::BestLap(int levelIndex) {
  return Read(BestLapKey(levelIndex));
}

bool BestTimes::RecordWin(int levelIndex, std::int32_t milliseconds) {
  return Record(BestRaceKey(levelIndex), milliseconds);
}
bool BestTimes::RecordLap(int levelIndex, std::int32_t milliseconds) {
  return Record(BestLapKey(levelIndex), milliseconds);
}

}  // namespace game
