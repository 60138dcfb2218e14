/*
 * Decides what the player may buy or select and carries it out on the live profile. Cars and
 * avatars share the templates Holds, AnswerFor and Buy, which differ only in the owned list, the
 * current-id field and the PriceOf overload they use. Changes go through GAME::Change, whose
 * answer is passed back to the caller. GAME::instance and GameData::instance must be set before
 * the methods that use them are called.
 */
#include "data/Shop.h"

#include <algorithm>
#include <vector>

#include "data/GameData.h"
#include "data/ProfileKeys.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/store/Prefs.h"

namespace game {

namespace {

template <class Record>
bool Holds(const std::vector<Record*>& owned, int id) {
  // Compares ids rather than pointers, so ownership does not depend on which record object the
  // list holds.
  return std::any_of(owned.begin(), owned.end(), [id](const Record* r) { return r->id == id; });
}

std::int32_t PriceOf(const Car& car) {
  return car.carPrice;
}
std::int32_t PriceOf(const UserAvatar& avatar) {
  return avatar.avatarPrice;
}

template <class Record>
Shop::Answer AnswerFor(const GAME::UserGameData& user, const std::vector<Record*>& owned,
                       const Record* record) {
  // The order matters: a failed lookup must be caught before the record is read, and ownership
  // comes before price, so an owned record is never offered for sale. Coins equal to the price are
  // enough: 500 coins buy a record costing 500.
  if (!record) return Shop::Answer::Unknown;
  if (Holds(owned, record->id)) return Shop::Answer::Owned;
  return user.coins >= PriceOf(*record) ? Shop::Answer::Affordable : Shop::Answer::TooFewCoins;
}

// The one purchase: coins, the owned list and the current id in one change of the profile.
template <class Record>
bool Buy(Record* record, std::vector<Record*> GAME::UserGameData::*owned,
         std::int32_t GAME::UserGameData::*current) {
  GAME& game = *GAME::instance;
  // A null record answers Unknown and stops here, so callers can pass a catalog lookup straight
  // in. Past this line the coins cover the price, so the subtraction below cannot go under zero.
  if (AnswerFor(game.user, game.user.*owned, record) != Shop::Answer::Affordable) return false;
  return game.Change([&](GAME::UserGameData& u) {
    (u.*owned).push_back(record);
    u.*current = record->id;
    u.coins -= PriceOf(*record);
  });
}

}  // namespace

bool Shop::OwnsCar(const GAME::UserGameData& user, int carId) {
  return Holds(user.carsOwned, carId);
}

bool Shop::OwnsAvatar(const GAME::UserGameData& user, int avatarId) {
  return Holds(user.avatarsOwned, avatarId);
}

Shop::Answer Shop::CarAnswer(const GAME::UserGameData& user, int carId) {
  return AnswerFor(user, user.carsOwned, GameData::instance->GetCarById(carId));
}

Shop::Answer Shop::AvatarAnswer(const GAME::UserGameData& user, int avatarId) {
  return AnswerFor(user, user.avatarsOwned, GameData::instance->GetAvatarById(avatarId));
}

bool Shop::BuyCar(int carId) {
  Car* car = GameData::instance->GetCarById(carId);
  if (!Buy(car, &GAME::UserGameData::carsOwned, &GAME::UserGameData::currentCarId)) return false;
  // A successful Buy proves that `car` is not null, so its name can be read.
  engine::Log::Info("Unlocking Car " + car->carName);
  return true;
}

bool Shop::BuyAvatar(int avatarId) {
  return Buy(GameData::instance->GetAvatarById(avatarId), &GAME::UserGameData::avatarsOwned,
             &GAME::UserGameData::currentAvatarId);
}

bool Shop::ChooseCar(int carId) {
  GAME& game = *GAME::instance;
  if (!OwnsCar(game.user, carId)) return false;
  return game.Change([&](GAME::UserGameData& u) { u.currentCarId = carId; },
                     [&] {
                       // Both keys are written by hand because choosing the car that is already
                       // current changes nothing in the profile.
                       engine::Prefs::SetString(kCarsOwnedKey, GAME::OwnedListString(game.user.carsOwned));
                       engine::Prefs::SetInt(kCarKey, carId);
                     });
}

bool Shop::ChooseAvatar(int avatarId) {
  GAME& game = *GAME::instance;
  if (!OwnsAvatar(game.user, avatarId)) return false;
  // No extra writes are passed here, unlike in ChooseCar.
  return game.Change([&](GAME::UserGameData& u) { u.currentAvatarId = avatarId; });
}

}  // namespace game
