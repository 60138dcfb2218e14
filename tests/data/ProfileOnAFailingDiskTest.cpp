// The game's own changes of the profile on a disk that fails: a start, a purchase and a win,
// each run once for every file system call it makes with that call failing (FaultVfs). After
// each, the profile on disk holds the values from before the change or after it, nothing else,
// and the game's record agrees with it: a change it kept is on disk, a change the disk refused
// is gone from both and the player was told.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "data/BestTimes.h"
#include "data/Career.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ProfileKeys.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/engine/store/Prefs.h"
#include "support/FaultVfs.h"
#include "support/HeadlessWorld.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using engine::SqliteStore;
using game::GAME;
using testing_support::FaultVfs;

namespace {

// The values a change can touch, as the file holds them.
struct Saved {
  std::int32_t coins = -1, car = -1, level1 = -1, best = -1;
  std::string cars;
  bool operator==(const Saved&) const = default;
  std::string Text() const {
    return "coins " + std::to_string(coins) + ", cars \"" + cars + "\", car " + std::to_string(car) +
           ", level 1 " + std::to_string(level1) + ", best " + std::to_string(best);
  }
};

Saved SavedIn(const engine::KeyValueStore& store) {
  return {store.GetInt(game::kCoinsKey, -1), store.GetInt("QP_Car", -1),
          store.GetInt(game::LevelUnlockedKey(1), -1), store.GetInt("Best_RaceMs_Level0", -1),
          store.GetString(game::kCarsOwnedKey, "")};
}

Saved SavedOnDisk(const fs::path& path) {
  auto store = SqliteStore::Open(path);
  if (!store) return {};
  return SavedIn(*store);
}

// The game running on the profile at `path`, as a player's device starts it.
class Game {
 public:
  explicit Game(const fs::path& path) {
    auto store = SqliteStore::Open(path);
    opened = store != nullptr;
    if (!opened) return;
    w.engine.SetStore(std::move(store));
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
  }
  // Closes the profile as the game does when it ends (the journal folded into the file).
  void Close() { w.engine.SetStore(std::make_unique<engine::MemoryStore>()); }
  GAME::UserGameData& user() { return GAME::instance->user; }
  std::vector<int> OwnedCars() {
    std::vector<int> ids;
    for (auto* c : user().carsOwned) ids.push_back(c->id);
    return ids;
  }
  bool Told() const {
    for (const auto& line : w.log.errors)
      if (line.find("Profile: a change was not saved") != std::string::npos) return true;
    return false;
  }

  bool opened = false;
  testing_support::HeadlessWorld w;
};

class ProfileOnAFailingDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(pristine_);
    auto store = SqliteStore::Open(pristine_ / "prefs.sqlite3");
    ASSERT_TRUE(store);
    store->Batch([&] {
      store->SetInt(game::kCoinsKey, 50000);
      store->SetString(game::kCarsOwnedKey, "0,3,5,");
      store->SetInt("QP_Car", 5);
      store->SetString("QP_AvatarsOwned", "0,");
      store->SetInt("QP_Avatar", 0);
      store->SetInt("QP_SoundEnabled", 1);
      store->SetInt(game::LevelUnlockedKey(0), 1);
      store->SetInt("Best_RaceMs_Level0", 90000);
    });
    before_ = SavedIn(*store);
  }
  void Reset() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(pristine_)) fs::copy(e.path(), dir_ / e.path().filename());
  }
  // Sweeps `change` (made on a game started with nothing failing, then the game closed) over
  // every call; `check` judges the game and what the file then holds.
  int SweepChange(
      const std::function<bool(Game&)>& change,
      const std::function<void(Game&, bool kept, const Saved& disk, const std::string& point)>& check) {
    FaultVfs disk;
    std::unique_ptr<Game> game;
    bool kept = false;
    auto reset = [&] {
      game.reset();
      Reset();
      disk.Disarm();
      game = std::make_unique<Game>(path_);
      ASSERT_TRUE(game->opened);
    };
    auto step = [&] {
      kept = change(*game);
      game->Close();
    };
    return testing_support::SweepEveryCall(
        disk, reset, step, [&](const std::string& point) { check(*game, kept, SavedOnDisk(path_), point); });
  }

  testing_support::TestFolder folder_{"nc-profile-disk", testing_support::SweepBase()};
  fs::path pristine_ = folder_.path() / "pristine", dir_ = folder_.path() / "data";
  fs::path path_ = dir_ / "prefs.sqlite3";
  Saved before_;
};

TEST_F(ProfileOnAFailingDiskTest, AStartReadsTheProfileOrRefusesNeverRunningOnDefaults) {
  FaultVfs disk;
  std::unique_ptr<Game> game;
  int refused = 0;
  int points = testing_support::SweepEveryCall(
      disk,
      [&] {
        game.reset();
        Reset();
      },
      [&] { game = std::make_unique<Game>(path_); },
      [&](const std::string& point) {
        if (!game->opened) {
          ++refused;
          bool said = false;
          for (const auto& line : game->w.log.errors) said |= line.find("prefs: cannot") != std::string::npos;
          EXPECT_TRUE(said) << point << ": a start refused says why";
        } else {
          EXPECT_EQ(game->user().coins, 50000) << point;
          EXPECT_EQ(game->OwnedCars(), (std::vector<int>{0, 3, 5})) << point;
          EXPECT_EQ(game->user().currentCarId, 5) << point;
        }
        game.reset();
        EXPECT_EQ(SavedOnDisk(path_), before_) << point;
        for (const auto& e : fs::directory_iterator(dir_))
          EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << point;
      });
  std::printf("game start: %d points swept, %d refused\n", points, refused);
}

// A first run (no profile yet) writes its six keys as one batch: with any call failed, the file
// afterwards holds all of them or none, and the game runs on the first run's values or refuses.
TEST_F(ProfileOnAFailingDiskTest, AFirstRunIsOnDiskWholeOrNotAtAll) {
  fs::remove_all(pristine_);
  fs::create_directories(pristine_);
  FaultVfs disk;
  std::unique_ptr<Game> game;
  int refused = 0;
  int points = testing_support::SweepEveryCall(
      disk,
      [&] {
        game.reset();
        Reset();
      },
      [&] { game = std::make_unique<Game>(path_); },
      [&](const std::string& point) {
        if (game->opened) {
          EXPECT_EQ(game->user().coins, 2500) << point;
          EXPECT_EQ(game->OwnedCars(), std::vector<int>{0}) << point;
        } else {
          ++refused;
        }
        game.reset();
        auto store = SqliteStore::Open(path_);
        ASSERT_TRUE(store) << point;
        std::size_t rows = store->Entries().size();
        EXPECT_TRUE(rows == 0 || rows == 6) << point << ": " << rows << " of the first run's six keys";
      });
  std::printf("first run: %d points swept, %d refused\n", points, refused);
}

TEST_F(ProfileOnAFailingDiskTest, APurchaseIsOnDiskWholeOrNotAtAllAndTheGameAgrees) {
  Saved after = before_;
  after.coins = 49000;
  after.cars = "0,3,5,2,";
  after.car = 2;
  int refused = 0;
  int points = SweepChange(
      [](Game&) {
        return GAME::instance->Change([](GAME::UserGameData& u) {
          u.coins -= 1000;
          u.carsOwned.push_back(game::GameData::instance->GetCarById(2));
          u.currentCarId = 2;
        });
      },
      [&](Game& g, bool kept, const Saved& disk, const std::string& point) {
        EXPECT_EQ(disk.Text(), (kept ? after : before_).Text()) << point << (kept ? ": kept" : ": refused");
        EXPECT_EQ(g.user().coins, kept ? 49000 : 50000) << point;
        if (!kept) {
          ++refused;
          EXPECT_TRUE(g.Told()) << point;
        }
      });
  std::printf("purchase: %d points swept, %d refused\n", points, refused);
}

// The win as the race commits it (Career::FinishRace): the reward, the next level's unlock and the
// best time, one change.
TEST_F(ProfileOnAFailingDiskTest, AWinIsOnDiskWholeOrNotAtAllAndTheGameAgrees) {
  int refused = 0;
  int points = SweepChange(
      [](Game&) { return game::Career::FinishRace(0, 1, 0, 80000).saved; },
      [&](Game& g, bool kept, const Saved& disk, const std::string& point) {
        EXPECT_EQ(disk.coins, kept ? 50500 : 50000) << point << ": " << disk.Text();
        EXPECT_EQ(disk.level1, kept ? 1 : -1) << point << ": the unlock goes with the reward";
        EXPECT_EQ(disk.best, kept ? 80000 : 90000) << point << ": the best time goes with the reward";
        EXPECT_EQ(g.user().coins, kept ? 50500 : 50000) << point;
        if (!kept) {
          ++refused;
          EXPECT_TRUE(g.Told()) << point;
        }
      });
  std::printf("win: %d points swept, %d refused\n", points, refused);
}

// Another program takes the write lock the instant the profile is open, before the game reads
// it: the game still runs on the saved coins (it used to run on none, and the next reward
// overwrote the balance), and a change once the lock is gone is saved on top of them.
TEST_F(ProfileOnAFailingDiskTest, AWriteLockHeldAtTheStartCostsNoCoins) {
  Reset();
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing_support::HeadlessWorld w;
  w.engine.SetStore(std::move(store));
  content::RegisterAll(w.engine);
  w.engine.LoadScene(content::kMenuScene);
  w.Frames(1);
  EXPECT_EQ(GAME::instance->user.coins, 50000);
  std::vector<int> cars;
  for (auto* c : GAME::instance->user.carsOwned) cars.push_back(c->id);
  EXPECT_EQ(cars, (std::vector<int>{0, 3, 5}));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(GAME::instance->Change([](GAME::UserGameData& u) { u.coins += 500; }));
  w.engine.SetStore(std::make_unique<engine::MemoryStore>());
  EXPECT_EQ(SavedOnDisk(path_).coins, 50500);
}

}  // namespace
