#include "data/GAME.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "data/GameData.h"
#include "data/OwnedList.h"
#include "data/PlayerSettings.h"
#include "data/ProfileKeys.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SurvivorSingleton.h"
#include "platform/engine/store/Prefs.h"

namespace game {

using engine::Log;
using engine::Prefs;

namespace {

using StoredValue = engine::KeyValueStore::Value;

std::string Shown(const StoredValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  return "\"" + std::get<std::string>(v) + "\"";
}

// A stored value the profile cannot use is read as `fallback`; the stored value stays as it is
// until the game saves that key.
void LogUnusable(const char* key, const StoredValue& stored, const std::string& why,
                 const std::string& fallback) {
  Log::Info(std::string("Profile: ") + key + " holds " + Shown(stored) + ", " + why + "; reading it as " +
            fallback);
}

// An integer key from `min` to `max`, else `defaultValue`.
std::int32_t ReadInt(const char* key, std::int32_t defaultValue,
                     std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) {
  std::optional<StoredValue> stored = Prefs::Get(key);
  if (!stored) return defaultValue;
  const auto* i = std::get_if<std::int32_t>(&*stored);
  if (i && *i >= min && *i <= max) return *i;
  LogUnusable(
      key, *stored,
      i ? "outside " + std::to_string(min) + " to " + std::to_string(max) : std::string("not a number"),
      std::to_string(defaultValue));
  return defaultValue;
}

// The coins: 2,500 on a first run; a saved balance that is negative, or too large to be a count
// (outside 32 bits), reads as 0, so a hand-edited profile never gains coins.
std::int32_t ReadCoins() {
  if (!Prefs::Get(kCoinsKey) && Prefs::HoldsUnreadable(kCoinsKey)) {
    Log::Info(std::string("Profile: ") + kCoinsKey +
              " holds a value that is not a 32-bit count; reading it as 0");
    return 0;
  }
  std::optional<StoredValue> stored = Prefs::Get(kCoinsKey);
  if (!stored) return 2500;
  return ReadInt(kCoinsKey, 0, 0);
}

// Reads the owned list under `key` into catalog records. Returns false when the key is absent
// or empty (nothing was ever saved): the caller then gives the first-run treatment. Parts that
// are not decimal numbers, or that name no catalog record, are skipped with a log line; a list
// that yields nothing gives the starting record in memory, and the stored string is left as it
// was until the next save rewrites it from the profile.
template <class Record>
bool ReadOwnedList(const char* key, const char* what, const std::function<Record*(int)>& lookup,
                   std::vector<Record*>& out) {
  std::optional<StoredValue> stored = Prefs::Get(key);
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!stored || (text && text->empty())) return false;
  if (text) {
    for (const OwnedList::Part& part : OwnedList::Parse(*text)) {
      if (Record* record = part.id >= 0 ? lookup(part.id) : nullptr)
        out.push_back(record);
      else
        Log::Info(std::string("Skipping owned ") + what + " entry \"" + part.text + "\": not a catalog id");
    }
  } else {
    LogUnusable(key, *stored, "not an owned list", std::string("the starting ") + what + " only");
  }
  if (out.empty()) {
    if (text)
      Log::Info(std::string("Profile: ") + key + " names no catalog " + what + "; owning the starting one");
    out.push_back(lookup(0));
  }
  return true;
}

// A current car or avatar must be one the player owns; else the first owned one is current.
template <class Record>
void KeepCurrentOwned(std::int32_t& current, const std::vector<Record*>& owned, const char* what) {
  for (const Record* r : owned)
    if (r->id == current) return;
  if (owned.empty()) return;
  Log::Info(std::string("Profile: the current ") + what + " " + std::to_string(current) +
            " is not owned; using " + what + " " + std::to_string(owned.front()->id));
  current = owned.front()->id;
}

}  // namespace

void GAME::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

void GAME::OnEnabled() {
  RetrieveUserData();
  PlayerSettings::Load();
}

void GAME::RetrieveUserData() {
  // A first run writes six keys; as one batch they are stored together or not at all, so a
  // first run cut short by a crash is simply a first run again at the next start. The profile
  // is read whether or not the batch is saved (a refused batch still runs, on the values in
  // memory, and is then undone): another program's write lock at this instant, or a disk that
  // refuses the write, never leaves the game on empty defaults over a profile it holds.
  auto readAndWriteFirstRun = [this] {
    user = UserGameData{};
    ReadSavedValues();
    ReadOwnedRecords();
    Prefs::SetInt(LevelUnlockedKey(0), 1);
    UpdateSound(user.isSoundEnabled);
  };
  constexpr int kAttempts = 4;  // a held lock costs each at most the store's wait
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (Prefs::Batch(readAndWriteFirstRun)) return;
    Log::Error("Profile: the start's writes were not saved (attempt " + std::to_string(attempt) + " of " +
               std::to_string(kAttempts) + ")");
  }
  Log::Error("Profile: playing on the profile as it was read; the first run's keys are not saved (coins " +
             std::to_string(user.coins) + ")");
  notSaved.Raise();
}

void GAME::ReadSavedValues() {
  user.currentCarId = ReadInt(kCarKey, 0);
  user.currentAvatarId = ReadInt(kAvatarKey, 0);
  user.coins = ReadCoins();
  int lastLevel = static_cast<int>(GameData::instance->levels.size()) - 1;
  user.currentLevelId = ReadInt(kLevelKey, 0, 0, std::max(lastLevel, 0));
  user.isSoundEnabled = ReadInt(kSoundEnabledKey, 1) > 0;
}

void GAME::ReadOwnedRecords() {
  GameData& data = *GameData::instance;
  if (!ReadOwnedList<Car>(
          kCarsOwnedKey, "car", [&](int id) { return data.GetCarById(id); }, user.carsOwned)) {
    user.carsOwned.push_back(data.GetCarById(0));
    WriteCars(user);
  }
  if (!ReadOwnedList<UserAvatar>(
          kAvatarsOwnedKey, "avatar", [&](int id) { return data.GetAvatarById(id); }, user.avatarsOwned)) {
    user.avatarsOwned.push_back(data.GetAvatarById(0));
    WriteAvatars(user);
  }
  KeepCurrentOwned(user.currentCarId, user.carsOwned, "car");
  KeepCurrentOwned(user.currentAvatarId, user.avatarsOwned, "avatar");
}

void GAME::WriteCars(const UserGameData& u) {
  std::string owned = OwnedListString(u.carsOwned);
  Log::Info("Cars owned by the user are " + owned);
  Prefs::SetString(kCarsOwnedKey, owned);
  Prefs::SetInt(kCarKey, u.currentCarId);
}

void GAME::WriteAvatars(const UserGameData& u) {
  std::string owned = OwnedListString(u.avatarsOwned);
  Log::Info("Avatars owned by the user are " + owned);
  Prefs::SetString(kAvatarsOwnedKey, owned);
  Prefs::SetInt(kAvatarKey, u.currentAvatarId);
  Log::Info("Current Avatar id of user is " + std::to_string(u.currentAvatarId));
}

void GAME::WriteChanged(const UserGameData& before, const UserGameData& after) {
  if (after.coins != before.coins) Prefs::SetInt(kCoinsKey, after.coins);
  if (after.carsOwned != before.carsOwned || after.currentCarId != before.currentCarId) WriteCars(after);
  if (after.avatarsOwned != before.avatarsOwned || after.currentAvatarId != before.currentAvatarId)
    WriteAvatars(after);
  if (after.isSoundEnabled != before.isSoundEnabled)
    Prefs::SetInt(kSoundEnabledKey, after.isSoundEnabled ? 1 : 0);
}

bool GAME::Change(const std::function<void(UserGameData&)>& edit, const std::function<void()>& alsoWrite) {
  UserGameData next = user;
  edit(next);
  bool saved = Prefs::Batch([&] {
    WriteChanged(user, next);
    if (alsoWrite) alsoWrite();
  });
  if (!saved) {
    NotSaved();
    return false;
  }
  user = std::move(next);
  return true;
}

void GAME::NotSaved() {
  Log::Error("Profile: a change was not saved (the store gave the cause above); the profile is as it was");
  if (GAME* profile = instance.get()) profile->notSaved.Raise();
}

std::int32_t GAME::WithEarned(std::int32_t coins, std::int32_t amount) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  return amount > 0 && coins > kMost - amount ? kMost : coins + amount;
}

void GAME::UnlockLevel(int levelID) {
  Prefs::SetInt(LevelUnlockedKey(levelID), 1);
}

bool GAME::HandOffLevel(int levelIndex, const Level& level) {
  bool saved = Prefs::Batch([&] {
    Prefs::SetInt(kLevelKey, levelIndex);
    Prefs::SetInt(kTrackNumberKey, level.trackNumber);
    Prefs::SetInt(kDifficultyKey, level.difficulty);
    Prefs::SetInt(kTotalLapsKey, level.totalLaps);
  });
  if (!saved) NotSaved();
  return saved;
}

void GAME::UpdateSound(bool isSoundEnabled) {
  Prefs::SetInt(kSoundEnabledKey, isSoundEnabled ? 1 : 0);
  user.isSoundEnabled = Prefs::GetInt(kSoundEnabledKey, 1) > 0;
  engine::Audio::SetPaused(!user.isSoundEnabled);
}

}  // namespace game
