// The shop: the same rules of owning and buying for cars and avatars.

#include <gtest/gtest.h>

#include <memory>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/Shop.h"
#include "platform/engine/store/Prefs.h"
#include "support/GameOnWatchedStore.h"

using engine::Prefs;
using game::GAME;
using game::GameData;
using game::Shop;
using testing_support::BatchWatchingStore;

namespace {

// A started game whose store can be told to refuse batches, which is how a failed save is played.
// It inherits the base's constructors, so a test may pass a seed.
struct Started : testing_support::GameOnWatchedStore {
  using GameOnWatchedStore::GameOnWatchedStore;
  GAME::UserGameData& user() { return GAME::instance->user; }
  // The result of the lookup is used directly, so the id must be one the catalog holds.
  static int CarPrice(int id) { return GameData::instance->GetCarById(id)->carPrice; }
  static int AvatarPrice(int id) { return GameData::instance->GetAvatarById(id)->avatarPrice; }
};

TEST(Shop, AnswersForCarsAndAvatarsFollowOneRule) {
  struct Case {
    const char* what;
    // An offset from the price, not a balance: 0 gives exactly the price and -1 one coin less, the
    // two sides of the limit.
    int coins;
    Shop::Answer car1, avatar1;
  } cases[] = {
      {"exactly the price", 0, Shop::Answer::Affordable, Shop::Answer::Affordable},
      {"one coin short", -1, Shop::Answer::TooFewCoins, Shop::Answer::TooFewCoins},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Started g;
    g.user().coins = Started::CarPrice(1) + c.coins;
    EXPECT_EQ(Shop::CarAnswer(g.user(), 1), c.car1);
    // Owned is the answer in both cases, even one coin short, so ownership does not depend on the
    // balance.
    EXPECT_EQ(Shop::CarAnswer(g.user(), 0), Shop::Answer::Owned);
    EXPECT_EQ(Shop::CarAnswer(g.user(), 99), Shop::Answer::Unknown);
    g.user().coins = Started::AvatarPrice(1) + c.coins;
    EXPECT_EQ(Shop::AvatarAnswer(g.user(), 1), c.avatar1);
    EXPECT_EQ(Shop::AvatarAnswer(g.user(), 0), Shop::Answer::Owned);
    EXPECT_EQ(Shop::AvatarAnswer(g.user(), -1), Shop::Answer::Unknown);
  }
}

TEST(Shop, BuyingTakesThePriceOwnsAndMakesCurrentOnlyWhenAffordable) {
  Started g;
  // Just enough for car 1. The two refused purchases before it must cost nothing, or this one
  // would fail too.
  g.user().coins = Started::CarPrice(1);
  EXPECT_FALSE(Shop::BuyCar(0)) << "owned already";
  EXPECT_FALSE(Shop::BuyCar(2)) << "too dear";
  EXPECT_TRUE(Shop::BuyCar(1));
  EXPECT_EQ(g.user().coins, 0);
  EXPECT_TRUE(Shop::OwnsCar(g.user(), 1));
  EXPECT_EQ(g.user().currentCarId, 1);
  EXPECT_EQ(Prefs::GetString("QP_CarsOwned"), "0,1,");
  EXPECT_FALSE(Shop::BuyAvatar(1)) << "no coins left";
  // With 100,000 coins the avatar is affordable, so the refusal comes from the store alone. The
  // record must then be as before: avatar not owned, coins untouched.
  g.store->refuseBatches = true;
  g.user().coins = 100'000;
  EXPECT_FALSE(Shop::BuyAvatar(1)) << "refused by the store";
  EXPECT_FALSE(Shop::OwnsAvatar(g.user(), 1));
  EXPECT_EQ(g.user().coins, 100'000);
}

TEST(Shop, ChoosingAnOwnedCarSavesItEvenWhenItWasCurrent) {
  // Reading drops "junk" from the owned list but leaves the stored text as it is, so a later save
  // can be told by the cleaned list it writes.
  Started g({{"QP_CarsOwned", std::string("2,0,junk,")}, {"QP_Car", 2}});
  EXPECT_FALSE(Shop::ChooseCar(1)) << "not owned";
  EXPECT_EQ(g.user().currentCarId, 2);
  EXPECT_TRUE(Shop::ChooseCar(2));
  // Car 2 was already current, yet the list was written again: the junk entry is gone from the
  // store.
  EXPECT_EQ(Prefs::GetString("QP_CarsOwned"), "2,0,");
  EXPECT_EQ(Prefs::GetInt("QP_Car"), 2);
  // No avatar list was seeded, so the first run gave avatar 0; avatar 3 was never bought and is
  // refused.
  EXPECT_TRUE(Shop::ChooseAvatar(0));
  EXPECT_FALSE(Shop::ChooseAvatar(3));
}

}  // namespace
