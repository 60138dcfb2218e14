// A purchase and a level hand-off each change several keys; each is saved as one batch (one
// transaction on disk), so a crash never leaves coins taken without the car, or a level's index
// with another level's track.

#include "menu/MenuWorld.h"
#include "platform/engine/store/MemoryStore.h"

namespace {

using menu_testing::MenuWorld;

// Records, for every write, whether it happened inside a batch.
class BatchWatchingStore : public engine::MemoryStore {
 public:
  void SetInt(std::string_view key, std::int32_t value) override {
    Note(key);
    MemoryStore::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Note(key);
    MemoryStore::SetString(key, value);
  }
  bool Batch(const std::function<void()>& writes) override {
    ++depth_;
    writes();
    --depth_;
    return true;
  }
  void Forget() { inBatch.clear(), alone.clear(); }

  std::vector<std::string> inBatch, alone;

 private:
  void Note(std::string_view key) { (depth_ > 0 ? inBatch : alone).emplace_back(key); }
  int depth_ = 0;
};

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
