// The store beside other processes and hostile files: a lock another program holds, a second copy
// of the game, writes the disk refuses, and values or tables too large to read whole.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/sqlite/FolderLock.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/store/MemoryStore.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using engine::SqliteStore;

namespace {

// Runs SqliteStore and FolderLock in a temporary folder, while a raw SQLite connection plays the
// other program and log_ collects what the engine reports. Tests typically put a file or a lock in
// the store's way, then compare what the store returns, what it logged and what a fresh open
// finds. The raw connection opens on first use and stays open until TearDown, so a transaction
// begun in one OtherSql call holds its lock until a later call ends it. Rows a store should load
// must be inserted before that store is opened.
class StoreContentionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_ / "prefs.sqlite3";
    sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) {
      log_.append(text);
      log_.push_back('\n');
    });
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::Log::SetEcho(true);
    // The sink captures this fixture, so it has to go before log_ is destroyed.
    engine::Log::RemoveSink(sink_);
    if (other_) sqlite3_close(other_);
  }
  // Another program's connection to the profile.
  void OtherSql(const std::string& sql) {
    // Opened only when needed: sqlite3_open also creates a missing file, which would spoil the
    // tests that need the path empty or taken by something else.
    if (!other_) {
      ASSERT_EQ(sqlite3_open(path_.c_str(), &other_), SQLITE_OK);
    }
    char* msg = nullptr;
    int rc = sqlite3_exec(other_, sql.c_str(), nullptr, nullptr, &msg);
    // The text is copied before SQLite's buffer is freed; msg stays null when the statement
    // succeeds.
    std::string error = msg ? msg : "";
    sqlite3_free(msg);
    ASSERT_EQ(rc, SQLITE_OK) << error;
  }

  testing_support::TestFolder folder_{"nc-contention"};
  // Initialised from folder_, which must therefore stay declared above it; path_ is filled in by
  // SetUp.
  fs::path dir_ = folder_.path(), path_;
  sqlite3* other_ = nullptr;
  std::string log_;
  int sink_ = 0;
};

TEST_F(StoreContentionTest, AWriteLockHeldElsewhereRefusesTheChangeWholeAndChangesNothing) {
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store);
  store->SetInt("QP_Coins", 2500);
  // IMMEDIATE takes the write lock at once, where a plain BEGIN would take none until its first
  // statement. The lock lasts until the COMMIT below.
  OtherSql("BEGIN IMMEDIATE");
  bool saved = store->Batch([&] {
    store->SetInt("QP_Coins", 1500);
    store->SetString("QP_CarsOwned", "0,4,");
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 2500) << "a refused batch is not written key by key";
  EXPECT_FALSE(store->HasKey("QP_CarsOwned"));
  store->SetInt("QP_Coins", 7);  // a single write is refused as well, and not kept in memory
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 2500);
  OtherSql("COMMIT");
  // Closed first, so that the 2500 read next comes from the file and not from this store's memory.
  store.reset();
  EXPECT_EQ(SqliteStore::Open(path_)->GetInt("QP_Coins", 0), 2500);
}

TEST_F(StoreContentionTest, ASingleWriteTheFileRefusesIsNotKeptInMemory) {
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store);
  store->SetString("QP_CarsOwned", "0,");
  // The trigger fires on updates only, so the key is saved once beforehand and it is the second
  // write that fails.
  OtherSql("CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  store->SetString("QP_CarsOwned", "0,3,");
  EXPECT_EQ(store->GetString("QP_CarsOwned", ""), "0,") << "what the game reads is what the next start finds";
}

TEST_F(StoreContentionTest, OneProcessHoldsTheFolderUntilItLetsGo) {
  std::string error;
  auto first = engine::FolderLock::Take(dir_, error);
  ASSERT_TRUE(first) << error;
  // Both takes come from this one process, so the lock has to refuse a second holder here too, not
  // only one in another process.
  EXPECT_FALSE(engine::FolderLock::Take(dir_, error));
  EXPECT_EQ(error, "Another copy of Nitro Circuit is using " + dir_.string());
  first.reset();
  EXPECT_TRUE(engine::FolderLock::Take(dir_, error));
}

TEST_F(StoreContentionTest, ValuesAndTablesTooLargeAreReadWithinBounds) {
  // The temporary store makes the table and is closed by the end of this statement, before the
  // other connection adds its rows.
  SqliteStore::Open(path_)->SetInt("QP_Coins", 10);
  // With QP_Coins the table holds 1 + 3 + 120000 = 120004 rows. The blobs cast to text give
  // strings of NUL bytes, and x'610062' is an a, a NUL and a b.
  OtherSql(
      "INSERT INTO prefs VALUES ('QP_CarsOwned', 1, CAST(zeroblob(70000) AS TEXT)),"
      " ('QP_Nul', 1, CAST(x'610062' AS TEXT)), ('QP_Big', 1, CAST(zeroblob(2000000) AS TEXT));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120000)"
      " INSERT INTO prefs SELECT 'k' || i, 0, i FROM n;");
  {
    auto store = SqliteStore::Open(path_);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("QP_CarsOwned"));
    EXPECT_TRUE(store->HoldsUnreadable("QP_CarsOwned"))
        << "skipped, but the game may ask whether it was saved";
    EXPECT_FALSE(store->HoldsUnreadable("QP_Coins"));
    EXPECT_NE(log_.find("skipping QP_CarsOwned (a string of 70000 bytes"), std::string::npos) << log_;
    EXPECT_EQ(store->GetInt("QP_Coins", 0), 10);
    EXPECT_EQ(store->GetString("QP_Nul", ""), std::string("a\0b", 3));
    EXPECT_NE(log_.find("rows are left unread in the file"), std::string::npos);
    EXPECT_EQ(store->Entries().size(), 100'000u - 2u) << "two of the first rows were skipped";
    // The four QP_ rows come first, so a limit of 100000 rows ends at k99996. QP_CarsOwned and
    // QP_Big count towards it although they are skipped.
    EXPECT_TRUE(store->HasKey("k99996") && !store->HasKey("k99997")) << "the rows read are the first ones";
  }
  std::string error;
  engine::MemoryStore report;
  std::size_t given = 0;
  ASSERT_TRUE(SqliteStore::ReadEach(
      path_,
      [&](const engine::KeyValueStore::Entry& e) {
        ++given;
        const auto* text = std::get_if<std::string>(&e.value);
        // Numbers are kept as empty strings, since only their keys are checked below.
        report.SetString(e.key, text ? *text : "");
      },
      error))
      << error;
  EXPECT_EQ(given, 120'004u);
  std::string big = report.GetString("QP_Big", "");
  // The value is cut at 1 MiB and a marker gives its full length: 1048576 bytes, then 3 for the
  // UTF-8 ellipsis and 15 for the bracketed text.
  EXPECT_EQ(big.size(), 1024u * 1024u + std::string("\xe2\x80\xa6(2000000 bytes)").size());
  EXPECT_EQ(big.substr(1024 * 1024), "\xe2\x80\xa6(2000000 bytes)");
  EXPECT_EQ(report.GetString("QP_CarsOwned", "").size(), 70000u) << "the report shows what the game skips";
  EXPECT_TRUE(report.HasKey("k120000")) << "the report reads every row";
}

// The report's rows come one at a time, as the game's store would hold them: sorted bytewise (as
// std::string sorts), and a key that a table without a unique key holds twice given once, with
// its last usable row.
TEST_F(StoreContentionTest, AReportIsGivenTheRowsInKeyOrderEachKeyOnce) {
  // The columns have no declared type, so the key 5 stays a number and is dropped. Of the four
  // rows keyed b or B, the b with type 7 is unusable, which leaves 3 as the last usable value of
  // b.
  OtherSql(
      "CREATE TABLE prefs (key, type, value);"
      "INSERT INTO prefs VALUES ('b', 0, 1), (CAST(x'61ff' AS TEXT), 1, 'high'), ('B', 0, 2), ('b', 0, 3),"
      " ('a', 1, 'x'), ('b', 7, 4), (5, 0, 5), ('ab', 1, CAST(x'610062' AS TEXT));");
  std::vector<std::pair<std::string, std::string>> rows;
  std::string error;
  ASSERT_TRUE(SqliteStore::ReadEach(
      path_,
      [&](const engine::KeyValueStore::Entry& e) {
        const auto* n = std::get_if<std::int32_t>(&e.value);
        rows.emplace_back(e.key, n ? std::to_string(*n) : std::get<std::string>(e.value));
      },
      error))
      << error;
  // Bytes compare as unsigned: B (0x42) comes before a (0x61), and a followed by 0xff comes after
  // ab.
  std::vector<std::pair<std::string, std::string>> expected = {
      {"B", "2"}, {"a", "x"}, {"ab", std::string("a\0b", 3)}, {"a\xff", "high"}, {"b", "3"}};
  EXPECT_EQ(rows, expected);
}

// Each refusal names its true cause, and a place SQLite cannot name (a long path) is opened.
TEST_F(StoreContentionTest, APlaceTheGameCannotUseNamesItsCauseAndMovesNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string cause;
  };
  for (const Case& c : std::vector<Case>{
           {"a dangling symbolic link", [&] { fs::create_symlink(dir_ / "gone.sqlite3", path_); },
            "is a symbolic link to nothing"},
           {"a -shm that is a folder",
            [&] {
              SqliteStore::Open(path_)->SetInt("QP_Coins", 5);
              fs::create_directory(dir_ / "prefs.sqlite3-shm");
            },
            "prefs.sqlite3-shm: it is not a regular file"},
       }) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the link or folder left by the one before cannot
    // cause the refusal.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.arrange();
    // Cleared after arranging, because the second case opens a store of its own there.
    log_.clear();
    EXPECT_FALSE(SqliteStore::Open(path_));
    EXPECT_NE(log_.find(c.cause), std::string::npos) << log_;
    EXPECT_EQ(log_.find("moved it aside"), std::string::npos) << log_;
    for (auto& e : fs::directory_iterator(dir_))
      EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
  }
  // Each folder name is short enough for the usual 255-byte limit on one name, but together with
  // the separators and the file name they add 516 bytes to dir_.
  fs::path deep = dir_ / std::string(250, 'a') / std::string(250, 'b') / "prefs.sqlite3";
  fs::create_directories(deep.parent_path());
  SqliteStore::Open(deep)->SetInt("QP_Coins", 77);
  auto again = SqliteStore::Open(deep);
  ASSERT_TRUE(again) << log_;
  EXPECT_EQ(again->GetInt("QP_Coins", 0), 77);
  EXPECT_TRUE(fs::exists(deep));
}

}  // namespace
