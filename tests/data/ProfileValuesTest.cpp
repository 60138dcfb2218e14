// Stored profile values the game did not write: wrong types, values out of range, current ids
// that are not owned. Each reads as a default with a log line, and nothing stored is rewritten
// until the game saves that key.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/Content.h"
#include "data/GAME.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/engine/store/Prefs.h"
#include "support/HeadlessWorld.h"

using engine::KeyValueStore;
using engine::Prefs;
using game::GAME;

namespace {

using Seed = std::vector<std::pair<std::string, KeyValueStore::Value>>;

// A memory store that counts the writes made outside a batch.
class CountingStore : public engine::MemoryStore {
 public:
  // Adds one when no batch is open, then stores the value as usual, so counting does not change
  // what the game reads back.
  void SetInt(std::string_view key, std::int32_t value) override {
    loneWrites += depth == 0;
    MemoryStore::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    loneWrites += depth == 0;
    MemoryStore::SetString(key, value);
  }
  // A depth counter rather than a flag, so that when batches nest, a write after the inner one
  // ends still counts as batched. The writes go straight into memory with no rollback, and the
  // batch reports success.
  bool Batch(const std::function<void()>& writes) override {
    ++depth;
    ++batches;
    writes();
    --depth;
    return true;
  }
  // Lets a test name a key as present but unreadable while the memory store itself has no value
  // for it.
  bool HoldsUnreadable(std::string_view key) const override {
    return std::find(unreadable.begin(), unreadable.end(), key) != unreadable.end();
  }
  int depth = 0, batches = 0, loneWrites = 0;
  std::vector<std::string> unreadable;  // rows the file holds but the store could not read
};

// Starts the game on a counting store with the given contents. The store is filled before the menu
// loads, since loading is what reads the profile.
struct Started {
  explicit Started(const Seed& seed, std::vector<std::string> unreadable = {}) {
    auto owned = std::make_unique<CountingStore>();
    // The engine takes ownership below, so this plain pointer is kept for the tests to read the
    // counters; it must not be used once the engine lets go of the store.
    store = owned.get();
    store->unreadable = std::move(unreadable);
    w.engine.SetStore(std::move(owned));
    for (auto& [key, value] : seed) {
      if (auto* i = std::get_if<std::int32_t>(&value))
        store->MemoryStore::SetInt(key, *i);
      else
        store->MemoryStore::SetString(key, std::get<std::string>(value));
    }
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
  }
  GAME::UserGameData& user() { return GAME::instance->user; }
  testing_support::HeadlessWorld w;
  CountingStore* store = nullptr;
};

TEST(ProfileValuesTest, CoinsTooLargeToBeReadAreZeroNotAFirstRun) {
  // The coins are not in the seed, only on the unreadable list. A key that is simply missing would
  // give the starting 2500, so the 0 shows that the two are told apart.
  Started g({{"QP_CarsOwned", "0,"}, {"QP_AvatarsOwned", "0,"}}, {"QP_Coins"});
  EXPECT_EQ(g.user().coins, 0);
  EXPECT_TRUE(g.w.log.Has("Profile: QP_Coins holds a value that is not a 32-bit count; reading it as 0"));
}

TEST(ProfileValuesTest, AFirstRunIsOneBatch) {
  Started g({});
  // Each write of the first run has to fall inside a batch; a single one outside raises this
  // count.
  EXPECT_EQ(g.store->loneWrites, 0);
  EXPECT_GE(g.store->batches, 1);
  // The six are the current car and avatar, the two owned lists, the sound switch and the flag of
  // level 0.
  EXPECT_EQ(g.store->Entries().size(), 6u);
}

TEST(ProfileValuesTest, UnusableValuesReadAsDefaultsAndStayStored) {
  struct Case {
    const char* name;
    Seed seed;
    std::function<bool(GAME::UserGameData&)> check;
    // Left empty when the value is usable and no log line is looked for.
    std::string logLine;
  };
  // Valid lists for the cases that test another key, so that the extra value is the only thing
  // wrong with the profile.
  const Seed owned = {{"QP_CarsOwned", "0,3,"}, {"QP_AvatarsOwned", "0,5,"}};
  // Works on a copy, so the cases do not add to each other's seeds.
  auto with = [&](Seed extra) {
    Seed s = owned;
    s.insert(s.end(), extra.begin(), extra.end());
    return s;
  };
  for (const Case& c : std::vector<Case>{
           // A saved balance that cannot be used is not a first run: no coins are given.
           {"coins as text", with({{"QP_Coins", "abc"}}), [](auto& u) { return u.coins == 0; },
            "Profile: QP_Coins holds \"abc\", not a number; reading it as 0"},
           {"negative coins", with({{"QP_Coins", -5}}), [](auto& u) { return u.coins == 0; },
            "Profile: QP_Coins holds -5, outside 0 to 2147483647; reading it as 0"},
           {"a car that is not owned", with({{"QP_Car", 999}}), [](auto& u) { return u.currentCarId == 0; },
            "Profile: the current car 999 is not owned; using car 0"},
           {"an avatar that is not owned", with({{"QP_Avatar", 7}}),
            [](auto& u) { return u.currentAvatarId == 0; },
            "Profile: the current avatar 7 is not owned; using avatar 0"},
           {"a level past the catalog", with({{"QP_Level", 999}}),
            [](auto& u) { return u.currentLevelId == 0; },
            "Profile: QP_Level holds 999, outside 0 to 49; reading it as 0"},
           {"a list without its final comma",
            {{"QP_CarsOwned", "0,"}, {"QP_AvatarsOwned", "5"}, {"QP_Avatar", 5}},
            [](auto& u) {
              // The text "5" has no closing comma but still yields avatar 5, and the current
              // avatar 5 counts as owned because of it.
              return u.avatarsOwned.size() == 1 && u.avatarsOwned[0]->id == 5 && u.currentAvatarId == 5;
            },
            ""},
           {"a list stored as a number",
            {{"QP_CarsOwned", 3}, {"QP_AvatarsOwned", "0,"}},
            [](auto& u) { return u.carsOwned.size() == 1 && u.carsOwned[0]->id == 0; },
            "Profile: QP_CarsOwned holds 3, not an owned list; reading it as the starting car only"},
           {"a list naming no catalog car",
            {{"QP_CarsOwned", "42,x,"}, {"QP_AvatarsOwned", "0,"}, {"QP_Car", 42}},
            [](auto& u) { return u.carsOwned.size() == 1 && u.currentCarId == 0; },
            "Profile: QP_CarsOwned names no catalog car; owning the starting one"},
       }) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so log lines and stored values do not carry over.
    Started g(c.seed);
    EXPECT_TRUE(c.check(g.user()));
    if (!c.logLine.empty()) {
      EXPECT_TRUE(g.w.log.Has(c.logLine)) << testing::PrintToString(g.w.log.lines);
    }
    // Compares type as well as value: the car list stored as the number 3 must still be a number,
    // even though the game now runs with the starting car.
    for (auto& [key, value] : c.seed) EXPECT_EQ(Prefs::Get(key), value) << key << " was rewritten";
  }
}

}  // namespace
