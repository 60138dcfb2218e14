#pragma once
// The player's profile: coins, owned cars and avatars, the current car and avatar and the sound
// switch, read from the key-value store once per run and saved at every change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Car.h"
#include "data/Event.h"
#include "data/Level.h"
#include "data/UserAvatar.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace game {

class GAME : public engine::Component {
 public:
  // The in-memory profile. The owned lists point at catalog records, in the order acquired.
  struct UserGameData {
    std::int32_t currentAvatarId = 0;
    std::int32_t currentCarId = 0;
    std::int32_t currentLevelId = 0;  // "QP_Level" as read at start
    std::vector<Car*> carsOwned;
    std::vector<UserAvatar*> avatarsOwned;
    std::int32_t coins = 0;
    bool isSoundEnabled = true;
  };

  // The single live profile component.
  static inline engine::Ref<GAME> instance;

  UserGameData user;

  // What the player reads when a change could not be saved.
  static constexpr const char* kNotSavedNotice = "Could not save \u2014 your coins and cars are unchanged";
  // Raised on the live profile when the store refused a change; the game shows kNotSavedNotice.
  Event notSaved;

  // A change of the profile that must be kept whole (a purchase, a win, a reward): `edit` changes
  // a copy of the record; the keys it changed, and whatever `alsoWrite` writes, go to the store as
  // one batch, and only when that batch is saved does the copy become the record. A change the
  // store refuses (a full disk, a lock held too long) leaves the record and the store as they
  // were, is logged and tells the player on screen; the answer is then false.
  bool Change(const std::function<void(UserGameData&)>& edit, const std::function<void()>& alsoWrite = {});

  // `coins` plus earned `amount` (a race, a video): a balance near the largest count stops there
  // instead of turning negative.
  static std::int32_t WithEarned(std::int32_t coins, std::int32_t amount);
  // Marks the level with that index unlocked in the store.
  void UnlockLevel(int levelID);
  // Hands catalog level `levelIndex` to the next race: "QP_Level", "QP_TrackNumber",
  // "QP_Difficulty" and "QP_TotalLaps", written as one change, so the race never reads one
  // level's index with another's track. False (the player told) when the store refused it: the
  // race must not start then.
  static bool HandOffLevel(int levelIndex, const Level& level);
  // Sets and saves the sound switch and applies it to the global audio pause.
  void UpdateSound(bool isSoundEnabled);

  // The owned-list format: each id in decimal followed by a comma ("0,3,1,").
  template <class Record>
  static std::string OwnedListString(const std::vector<Record*>& records);

 protected:
  void OnCreated() override;
  // The kept component is enabled once, in the menu scene at start-up: the profile is read then.
  void OnEnabled() override;

 private:
  void RetrieveUserData();
  // Coins, current ids, the level and the sound switch; a stored value of the wrong type or out
  // of range reads as its default, with a log line.
  void ReadSavedValues();
  // The owned lists as catalog records (the first-run treatment when nothing was saved), then a
  // current car and avatar that are owned.
  void ReadOwnedRecords();
  // Write "QP_CarsOwned" and "QP_Car", and "QP_AvatarsOwned" and "QP_Avatar".
  static void WriteCars(const UserGameData& u);
  static void WriteAvatars(const UserGameData& u);
  // Writes the keys whose values differ between the two records.
  static void WriteChanged(const UserGameData& before, const UserGameData& after);
  static void NotSaved();
};

template <class Record>
std::string GAME::OwnedListString(const std::vector<Record*>& records) {
  std::string s;
  for (const Record* r : records) {
    s += std::to_string(r->id);
    s += ',';
  }
  return s;
}

}  // namespace game
