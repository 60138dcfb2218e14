#include "data/GAME.h"

#include <charconv>
#include <functional>

#include "data/GameData.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SurvivorSingleton.h"
#include "platform/engine/store/Prefs.h"

namespace game {

using engine::Log;
using engine::Prefs;

namespace {

// Reads an owned-list string. Returns false when it holds no comma (nothing was ever saved):
// the caller then gives the first-run treatment. Parts that are not decimal numbers, or that
// name no catalog record, are skipped with a log line; the game itself never writes such parts.
template <class Record>
bool ReadOwnedList(const std::string& text, const char* what, const std::function<Record*(int)>& lookup,
                   std::vector<Record*>& out) {
  if (text.find(',') == std::string::npos) return false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::size_t end = comma == std::string::npos ? text.size() : comma;
    std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    int id = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    bool isNumber = ec == std::errc() && ptr == part.data() + part.size();
    Record* record = isNumber ? lookup(id) : nullptr;
    if (!record) {
      Log::Info(std::string("Skipping owned ") + what + " entry \"" + part + "\": not a catalog id");
      continue;
    }
    out.push_back(record);
  }
  return true;
}

}  // namespace

void GAME::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

void GAME::OnEnabled() {
  RetrieveUserData();
}

void GAME::RetrieveUserData() {
  user = UserGameData{};
  std::string cars = Prefs::GetString("QP_CarsOwned", "");
  std::string avatars = Prefs::GetString("QP_AvatarsOwned", "");
  user.currentCarId = Prefs::GetInt("QP_Car", 0);
  user.currentAvatarId = Prefs::GetInt("QP_Avatar", 0);
  user.coins = Prefs::GetInt("QP_Coins", 2500);
  user.currentLevelId = Prefs::GetInt("QP_Level", 0);
  user.isSoundEnabled = Prefs::GetInt("QP_SoundEnabled", 1) > 0;

  GameData& data = *GameData::instance;
  if (!ReadOwnedList<Car>(
          cars, "car", [&](int id) { return data.GetCarById(id); }, user.carsOwned)) {
    user.carsOwned.push_back(data.GetCarById(0));
    SaveCars();
  }
  if (!ReadOwnedList<UserAvatar>(
          avatars, "avatar", [&](int id) { return data.GetAvatarById(id); }, user.avatarsOwned)) {
    user.avatarsOwned.push_back(data.GetAvatarById(0));
    SaveAvatars();
  }
  Prefs::SetInt("isLevel0Unlocked", 1);
  UpdateSound(user.isSoundEnabled);
}

void GAME::SaveCars() {
  std::string owned = OwnedListString(user.carsOwned);
  Log::Info("Cars owned by the user are " + owned);
  Prefs::SetString("QP_CarsOwned", owned);
  Prefs::SetInt("QP_Car", user.currentCarId);
}

void GAME::SaveAvatars() {
  std::string owned = OwnedListString(user.avatarsOwned);
  Log::Info("Avatars owned by the user are " + owned);
  Prefs::SetString("QP_AvatarsOwned", owned);
  Prefs::SetInt("QP_Avatar", user.currentAvatarId);
  Log::Info("Current Avatar id of user is " + std::to_string(user.currentAvatarId));
}

void GAME::SaveUser() {
  Prefs::SetInt("QP_Coins", user.coins);
}

void GAME::UnlockCar(const Car& thisCar) {
  if (Car* record = GameData::instance->GetCarById(thisCar.id)) user.carsOwned.push_back(record);
  SaveCars();
}

void GAME::UnlockAvatar(const UserAvatar& thisAvatar) {
  if (UserAvatar* record = GameData::instance->GetAvatarById(thisAvatar.id))
    user.avatarsOwned.push_back(record);
  SaveAvatars();
}

void GAME::UnlockLevel(int levelID) {
  Prefs::SetInt("isLevel" + std::to_string(levelID) + "Unlocked", 1);
}

void GAME::UpdateSound(bool isSoundEnabled) {
  Prefs::SetInt("QP_SoundEnabled", isSoundEnabled ? 1 : 0);
  user.isSoundEnabled = Prefs::GetInt("QP_SoundEnabled", 1) > 0;
  engine::Audio::SetPaused(!user.isSoundEnabled);
}

}  // namespace game
