// The player's profile: first run, reading saved lists, saves, unlocks and the sound switch.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/PrefsDump.h"
#include "content/Content.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "data/Shop.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/engine/store/Prefs.h"
#include "support/HeadlessWorld.h"
#include "support/StoreSeed.h"
#include "support/TestFolder.h"

using engine::Prefs;
using game::GAME;
using game::GameData;

namespace {

using testing_support::Seed;

// Starts the game on a store holding `seed`, as a player's device would at launch.
class Game {
 public:
  // The order matters: the store is installed, then seeded, and only then does the menu scene load
  // and run a frame, because the profile is read during that start. Without a store given, the
  // world's own is used. With an empty seed a given store keeps what it already holds, which is
  // how a restart is played.
  explicit Game(const Seed& seed = {}, std::unique_ptr<engine::KeyValueStore> store = nullptr) {
    if (store) w.engine.SetStore(std::move(store));
    testing_support::SeedStore(w.engine.store(), seed);
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
  }
  // The record belongs to the GAME instance that the start brings up, so this is usable only after
  // the constructor has loaded the menu.
  GAME::UserGameData& user() { return GAME::instance->user; }
  // The ids come out in the order of the owned list, unsorted, so the tests can check that order
  // too.
  std::vector<int> OwnedCars() {
    std::vector<int> ids;
    for (auto* c : user().carsOwned) ids.push_back(c->id);
    return ids;
  }
  std::vector<int> OwnedAvatars() {
    std::vector<int> ids;
    for (auto* a : user().avatarsOwned) ids.push_back(a->id);
    return ids;
  }

  testing_support::HeadlessWorld w;
};

TEST(ProfileTest, AFirstRunOwnsTheStartingCarAndAvatarAndWritesExactlyTheseKeys) {
  Game g;
  EXPECT_EQ(g.OwnedCars(), std::vector<int>{0});
  EXPECT_EQ(g.OwnedAvatars(), std::vector<int>{0});
  EXPECT_EQ(g.user().currentCarId, 0);
  EXPECT_EQ(g.user().currentAvatarId, 0);
  // The 2500 coins are in the record only: the dump below has no QP_Coins key, so the first run
  // does not write the balance.
  EXPECT_EQ(g.user().coins, 2500);
  EXPECT_TRUE(g.user().isSoundEnabled);
  EXPECT_EQ(g.user().carsOwned[0], &GameData::instance->cars[0]) << "owned lists hold catalog records";
  // The dump is compared as a whole, so one key too many fails as surely as one missing.
  EXPECT_EQ(app::PrefsToJson(g.w.engine.store()),
            "{\n"
            "  \"QP_Avatar\": 0,\n"
            "  \"QP_AvatarsOwned\": \"0,\",\n"
            "  \"QP_Car\": 0,\n"
            "  \"QP_CarsOwned\": \"0,\",\n"
            "  \"QP_SoundEnabled\": 1,\n"
            "  \"isLevel0Unlocked\": 1\n"
            "}\n");
  EXPECT_TRUE(g.w.log.Has("Cars owned by the user are 0,"));
  EXPECT_TRUE(g.w.log.Has("Avatars owned by the user are 0,"));
  EXPECT_TRUE(g.w.log.Has("Current Avatar id of user is 0"));
  EXPECT_FALSE(engine::Audio::IsPaused());
}

TEST(ProfileTest, SavedListsAreReadInOrderWithoutAFirstRunSave) {
  Game g({{"QP_CarsOwned", "3,0,"},
          {"QP_AvatarsOwned", "0,5,"},
          {"QP_Car", 3},
          {"QP_Avatar", 5},
          {"QP_Coins", 90}});
  // Car 3 stays ahead of car 0, as stored: reading neither sorts the list nor moves the starting
  // car to the front.
  EXPECT_EQ(g.OwnedCars(), (std::vector<int>{3, 0}));
  EXPECT_EQ(g.OwnedAvatars(), (std::vector<int>{0, 5}));
  EXPECT_EQ(g.user().currentCarId, 3);
  EXPECT_EQ(g.user().currentAvatarId, 5);
  EXPECT_EQ(g.user().coins, 90);
  // A save logs the list it writes, so the missing line is what shows that nothing was saved.
  EXPECT_FALSE(g.w.log.Has("Cars owned by the user are 3,0,")) << "no save when the list was read";
  EXPECT_FALSE(g.w.log.Has("Avatars owned by the user are 0,5,"));
}

// The two lists are judged separately: the missing car list is filled with car 0 and saved, while
// the stored avatar 2 stays as it was.
TEST(ProfileTest, AnEmptyCarsListAloneGetsTheFirstRunTreatment) {
  Game g(Seed{{"QP_AvatarsOwned", std::string("2,")}});
  EXPECT_EQ(g.OwnedCars(), std::vector<int>{0});
  EXPECT_EQ(g.OwnedAvatars(), std::vector<int>{2});
  EXPECT_EQ(Prefs::GetString("QP_CarsOwned"), "0,");
  EXPECT_EQ(Prefs::GetString("QP_AvatarsOwned"), "2,");
  EXPECT_EQ(g.w.log.Count("Cars owned by the user are 0,"), 1);
  // This line is logged when a first run fills the avatars, so its absence shows that the avatar
  // half was left alone.
  EXPECT_FALSE(g.w.log.Has("Current Avatar id of user is 0"));
}

TEST(ProfileTest, PartsOfAListThatNameNoCatalogRecordAreSkippedWithALogLine) {
  // Of the car list only 1 and 2 survive. "x" is no number, 99 and -1 name no record, and the
  // empty part between two commas yields no car. "+3" is refused for its sign, although 3 alone is
  // a valid id.
  Game g({{"QP_CarsOwned", "1,x,99,,-1,2,+3,"}, {"QP_AvatarsOwned", "4,20,"}});
  EXPECT_EQ(g.OwnedCars(), (std::vector<int>{1, 2}));
  EXPECT_EQ(g.OwnedAvatars(), std::vector<int>{4});
  // Exactly one line for each bad entry: a list parsed twice during the start would log it twice.
  for (const char* line : {"Skipping owned car entry \"x\": not a catalog id",
                           "Skipping owned car entry \"99\": not a catalog id",
                           "Skipping owned car entry \"-1\": not a catalog id",
                           "Skipping owned car entry \"+3\": not a catalog id",
                           "Skipping owned avatar entry \"20\": not a catalog id"})
    EXPECT_EQ(g.w.log.Count(line), 1) << line;
  EXPECT_EQ(Prefs::GetString("QP_CarsOwned"), "1,x,99,,-1,2,+3,") << "what was read is not rewritten";
}

TEST(ProfileTest, TheSoundSwitchDrivesTheGlobalAudioPause) {
  struct Case {
    int stored;
    bool on;
  };
  // The switch is on for stored values above 0, so 5 counts as on and -2 as off.
  for (Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{-2, false}}) {
    Game g(Seed{{"QP_SoundEnabled", c.stored}});
    EXPECT_EQ(g.user().isSoundEnabled, c.on) << c.stored;
    EXPECT_EQ(engine::Audio::IsPaused(), !c.on) << c.stored;
    // After the start the key holds a plain 1 or 0, whatever was stored: 5 has become 1 and -2 has
    // become 0.
    EXPECT_EQ(Prefs::GetInt("QP_SoundEnabled"), c.on ? 1 : 0);
    // UpdateSound takes the new state, here the opposite of the one loaded, and the pause must
    // follow at once, without another frame.
    GAME::instance->UpdateSound(!c.on);
    EXPECT_EQ(engine::Audio::IsPaused(), c.on);
  }
}

TEST(ProfileTest, AChangeWritesOnlyTheKeysItChanged) {
  Game g;
  Prefs::SetInt("QP_Car", 6);  // behind the profile's back: a change of the coins leaves it
  ASSERT_TRUE(GAME::instance->Change([](GAME::UserGameData& u) { u.coins = 1234; }));
  EXPECT_EQ(Prefs::GetInt("QP_Coins"), 1234);
  EXPECT_EQ(Prefs::GetInt("QP_Car", -1), 6);
  // The record already says car 0, so setting 0 again is no change and the 6 in the store
  // survives. What gets written is decided by comparing the record before and after, not by
  // looking at the store.
  ASSERT_TRUE(GAME::instance->Change([](GAME::UserGameData& u) { u.currentCarId = 0; }));
  EXPECT_EQ(Prefs::GetInt("QP_Car", -1), 6) << "the car did not change in the record";
  // The record still holds 1234 coins; a change of the sound that also wrote the coins would
  // overwrite this 77.
  Prefs::SetInt("QP_Coins", 77);
  ASSERT_TRUE(GAME::instance->Change([](GAME::UserGameData& u) { u.isSoundEnabled = false; }));
  EXPECT_EQ(Prefs::GetInt("QP_Coins"), 77);
  EXPECT_EQ(Prefs::GetInt("QP_SoundEnabled", -1), 0);
}

TEST(ProfileTest, UnlockLevelWritesOnlyItsFlag) {
  Game g;
  auto before = g.user().coins;
  GAME::instance->UnlockLevel(3);
  EXPECT_EQ(Prefs::GetInt("isLevel3Unlocked"), 1);
  // The flag's key is built from the number given, so level 50 is written in the same way as level
  // 3.
  GAME::instance->UnlockLevel(50);
  EXPECT_EQ(Prefs::GetInt("isLevel50Unlocked"), 1);
  EXPECT_EQ(g.user().coins, before);
  EXPECT_EQ(g.OwnedCars(), std::vector<int>{0});
}

TEST(ProfileTest, BoughtCarsAndAvatarsKeepTheirOrderAcrossARestart) {
  testing_support::TestFolder folder("nc-profile");
  const std::filesystem::path& dir = folder.path();
  // Enough for all three purchases, so that none is refused for its price.
  constexpr std::int32_t kCoins = 10'000'000;
  std::int32_t left = kCoins;
  {
    // The inner block ends this game, and its hold on the database, before the second one opens
    // the same file. The folder is declared outside both blocks so that it outlives them.
    Game g({{"QP_Coins", kCoins}}, engine::SqliteStore::Open(dir / "prefs.sqlite3"));
    auto& data = *GameData::instance;
    ASSERT_TRUE(game::Shop::BuyCar(7));
    ASSERT_TRUE(game::Shop::BuyCar(2));
    ASSERT_TRUE(game::Shop::BuyAvatar(9));
    // The prices are taken by position in the catalog while the purchases go by id, so this sum
    // relies on the two being the same.
    left -= data.cars[7].carPrice + data.cars[2].carPrice + data.avatars[9].avatarPrice;
    EXPECT_TRUE(g.w.log.Has("Cars owned by the user are 0,7,2,"));
    EXPECT_TRUE(g.w.log.Has("Current Avatar id of user is 9"));
  }
  {
    // The seed is empty, so everything checked below comes from the file the first game left.
    Game g({}, engine::SqliteStore::Open(dir / "prefs.sqlite3"));
    EXPECT_EQ(g.OwnedCars(), (std::vector<int>{0, 7, 2}));
    EXPECT_EQ(g.OwnedAvatars(), (std::vector<int>{0, 9}));
    // Each purchase makes its car current, so the later one, 2, is expected and not 7.
    EXPECT_EQ(g.user().currentCarId, 2);
    EXPECT_EQ(g.user().currentAvatarId, 9);
    EXPECT_EQ(g.user().coins, left);
  }
}

TEST(ProfileTest, AReloadedMenuDoesNotReadTheProfileAgain) {
  Game g;
  // Set directly rather than through Change, so the store never hears of the 7; reading the
  // profile again would replace it with the starting balance.
  g.user().coins = 7;  // in memory only
  engine::Scenes::Load(content::kMenuScene);
  g.w.Frames(2);
  EXPECT_EQ(GAME::instance->user.coins, 7);
  // The second menu must not leave another GAME behind, with a record of its own.
  EXPECT_EQ(engine::SceneObject::FindAll<GAME>().size(), 1u);
}

}  // namespace
