// A purchase and a level hand-off each change several keys; each is saved as one batch (one
// transaction on disk), so a crash never leaves coins taken without the car, or a level's index
// with another level's track.

#include "menu/MenuWorld.h"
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
  EXPECT_EQ(w.store.inBatch, (Keys{"QP_Coins", "QP_CarsOwned", "QP_Car", "QP_CarsOwned", "QP_Car"}));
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
  EXPECT_EQ(w.store.inBatch,
            (Keys{"QP_AvatarsOwned", "QP_Avatar", "QP_AvatarsOwned", "QP_Avatar", "QP_Coins"}));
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

}  // namespace
