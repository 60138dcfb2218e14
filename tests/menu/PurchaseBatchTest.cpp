// A purchase and a level hand-off each change several keys; each is saved as one batch (one
// transaction on disk), so a crash never leaves coins taken without the car, or a level's index
// with another level's track.

#include "data/Shop.h"
#include "menu/MenuWorld.h"
#include "platform/ads/AdEventArgs.h"
#include "services/Toast.h"
#include "support/BatchWatchingStore.h"

namespace {

using menu_testing::MenuWorld;

using testing_support::BatchWatchingStore;

struct Watched {
  explicit Watched(int coins) : owned(std::make_unique<BatchWatchingStore>()), store(*owned) {
    store.SetInt("QP_Coins", coins);
  }
  std::unique_ptr<BatchWatchingStore> owned;
  BatchWatchingStore& store;
};

using Keys = std::vector<std::string>;

TEST(PurchaseBatch, BuyingACarIsOneChangeOfCoinsOwnedCarsAndCurrentCar) {
  Watched w(5000);
  MenuWorld m({}, std::move(w.owned));
  m.Press("PANEL_BOTTOM/ButtonRace");
  m.Press("PANEL_CARSELECTION/ButtonNext");
  w.store.Forget();
  m.Press("PANEL_BOTTOM/ButtonBuyCar");
  m.ConfirmBuy();
  EXPECT_EQ(w.store.alone, Keys{});
  EXPECT_EQ(w.store.inBatch, (Keys{"QP_Coins", "QP_CarsOwned", "QP_Car"}));
}

TEST(PurchaseBatch, BuyingAnAvatarIsOneChangeOfOwnedAvatarsCurrentAvatarAndCoins) {
  Watched w(1000);
  MenuWorld m({}, std::move(w.owned));
  m.Press("PANEL_TOP/ImageAvatar");
  m.w.Frames(1);
  w.store.Forget();
  m.Press("PANEL_AVATARSELECTION/Items/1");
  m.ConfirmBuy();
  EXPECT_EQ(w.store.alone, Keys{});
  EXPECT_EQ(w.store.inBatch, (Keys{"QP_Coins", "QP_AvatarsOwned", "QP_Avatar"}));
}

TEST(PurchaseBatch, AnOpenLevelHandsItsFourKeysOverAsOneChange) {
  Watched w(0);
  MenuWorld m({}, std::move(w.owned));
  m.Press("PANEL_BOTTOM/ButtonRace");
  w.store.Forget();
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_EQ(w.store.alone, Keys{});
  ASSERT_GE(w.store.inBatch.size(), 4u);
  EXPECT_EQ(Keys(w.store.inBatch.begin(), w.store.inBatch.begin() + 4),
            (Keys{"QP_Level", "QP_TrackNumber", "QP_Difficulty", "QP_TotalLaps"}));
}

// A store that refuses the batch (a full disk, a lock held too long): the game's record keeps
// what the store keeps, the player is told, and the next saves of single keys (browsing the
// cars after space came back) do not store the refused change.
TEST(PurchaseBatch, ARefusedChangeLeavesTheRecordAsTheStoreKeepsIt) {
  struct Case {
    const char* what;
    std::function<void(MenuWorld&)> act;
  };
  const std::vector<Case> cases = {
      {"a car",
       [](MenuWorld& m) {
         m.Press("PANEL_BOTTOM/ButtonRace");
         m.Press("PANEL_CARSELECTION/ButtonNext");
         m.Press("PANEL_BOTTOM/ButtonBuyCar");
         m.ConfirmBuy();
       }},
      {"an avatar",
       [](MenuWorld& m) {
         m.Press("PANEL_TOP/ImageAvatar");
         m.w.Frames(1);
         m.Press("PANEL_AVATARSELECTION/Items/1");
         m.ConfirmBuy();
       }},
      {"a video reward",
       [](MenuWorld&) {
         game::AdManager::instance->HandleRewardBasedVideoRewarded(ads::Reward{"coins", 1});
       }},
  };
  for (const Case& c : cases) {
    Watched w(5000);
    MenuWorld m({}, std::move(w.owned));
    w.store.refuseBatches = true;
    c.act(m);
    EXPECT_GE(w.store.refused, 1) << c.what;
    EXPECT_EQ(m.user().coins, 5000) << c.what;
    EXPECT_EQ(m.user().carsOwned.size(), 1u) << c.what;
    EXPECT_EQ(m.user().avatarsOwned.size(), 1u) << c.what;
    EXPECT_EQ(game::Toast::Showing(), game::GAME::kNotSavedNotice) << c.what;
    w.store.refuseBatches = false;
    ASSERT_TRUE(game::Shop::ChooseCar(0)) << c.what;  // the garage's save of the owned cars
    EXPECT_EQ(w.store.GetInt("QP_Coins", -1), 5000) << c.what;
    EXPECT_EQ(w.store.GetString("QP_CarsOwned", ""), "0,") << c.what;
    EXPECT_EQ(w.store.GetString("QP_AvatarsOwned", ""), "0,") << c.what;
    EXPECT_EQ(w.store.GetInt("QP_Car", -1), 0) << c.what;
  }
}

TEST(PurchaseBatch, ALevelTheStoreCouldNotHandOverCannotBeStarted) {
  Watched w(0);
  MenuWorld m({}, std::move(w.owned));
  w.store.refuseBatches = true;
  m.Press("PANEL_BOTTOM/ButtonRace");
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_FALSE(m.Active("PANEL_BOTTOM/ButtonRace")) << "no race button for a level not handed over";
  EXPECT_EQ(game::Toast::Showing(), game::GAME::kNotSavedNotice);
}

}  // namespace
