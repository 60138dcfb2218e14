#pragma once
// What the player can buy and own, the same rules for cars and avatars: a record is owned when
// the profile's owned list holds its id; it can be bought when it is not owned and the coins
// reach its price. A purchase takes the price, adds the record to the owned list and makes it
// current in one GAME::Change, so a refused save keeps the coins and the list as they were.

#include <cstdint>

#include "data/GAME.h"

namespace game {

class Shop {
 public:
  enum class Answer {
    Owned,        // already the player's
    Affordable,   // not owned, and the coins reach the price
    TooFewCoins,  // not owned, and the price is more than the coins
    Unknown,      // no catalog record has that id
  };

  static bool OwnsCar(const GAME::UserGameData& user, int carId);
  static bool OwnsAvatar(const GAME::UserGameData& user, int avatarId);
  static Answer CarAnswer(const GAME::UserGameData& user, int carId);
  static Answer AvatarAnswer(const GAME::UserGameData& user, int avatarId);

  // Buys for the live profile when the answer is Affordable; true when it was bought and saved.
  static bool BuyCar(int carId);
  static bool BuyAvatar(int avatarId);

  // An owned car shown in the garage becomes the current car, and the owned cars and the
  // current car are saved whether it was current already or not (the store then holds what the
  // profile holds). False when it is not owned or the save was refused.
  static bool ChooseCar(int carId);
  // An owned avatar becomes the current one (saved when it changed).
  static bool ChooseAvatar(int avatarId);
};

}  // namespace game
