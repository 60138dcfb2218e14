// The profile's on-disk store: values survive a reopen, types stay apart, a broken file is kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/sqlite/SqliteStore.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using engine::SqliteStore;

namespace {

// Runs the store against real files in a test folder, one path per test. Values are written
// through one store, which is closed before a second opens the same path, so what is read back
// came from disk. The failure tests capture stderr around Open, because there the report is part
// of the expected result.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = dir_ / "prefs.sqlite3"; }

  // Declared first, because dir_ is initialised from it; path_ stays empty until SetUp.
  testing_support::TestFolder folder_{"nc-store"};
  fs::path dir_ = folder_.path(), path_;
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
  {
    // The inner scope closes this store before the file is opened again.
    auto store = SqliteStore::Open(path_);
    ASSERT_TRUE(store);
    store->SetInt("QP_Coins", 2500);
    store->SetString("QP_CarsOwned", "0,3,");
    store->SetInt("QP_Coins", 1500);  // overwrite
    // Quotes in the key and SQL in the value must come back unchanged, as plain data.
    store->SetString("quote's \"key\"", "value; DROP TABLE prefs; --");
  }
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->movedAside());
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 1500);
  EXPECT_EQ(store->GetString("QP_CarsOwned", ""), "0,3,");
  EXPECT_EQ(store->GetString("quote's \"key\"", ""), "value; DROP TABLE prefs; --");
  // Four writes but three keys: the second QP_Coins replaced the first.
  EXPECT_EQ(store->Entries().size(), 3u);
}

TEST_F(SqliteStoreTest, AKeyReadAsTheOtherTypeAnswersTheDefault) {
  auto store = SqliteStore::Open(path_);
  store->SetString("QP_Car", "3");
  store->SetInt("QP_CarsOwned", 7);
  // The text "3" is not converted to a number; a type mismatch answers like an absent key.
  EXPECT_EQ(store->GetInt("QP_Car", -1), -1);
  EXPECT_EQ(store->GetString("QP_CarsOwned", "none"), "none");
  EXPECT_EQ(store->GetInt("absent", 42), 42);
  store->SetInt("QP_Car", 3);  // a key may change its type by being written again
  // Closed first, so that the new type is read from the file.
  store.reset();
  store = SqliteStore::Open(path_);
  EXPECT_EQ(store->GetInt("QP_Car", -1), 3);
}

TEST_F(SqliteStoreTest, ABrokenFileIsMovedAsideAndANewStoreStarted) {
  const std::string garbage = "this is not a database, but it is the player's file\n";
  {
    std::ofstream out(path_, std::ios::binary);
    for (int i = 0; i < 200; ++i) out << garbage;
  }
  // Captured around Open alone, so err holds just what opening the broken file reported.
  testing::internal::CaptureStderr();
  auto store = SqliteStore::Open(path_);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->movedAside());
  // The message has to name both the original path and the place the file went, so the player can
  // find it.
  EXPECT_NE(err.find(path_.string()), std::string::npos) << err;
  EXPECT_NE(err.find(store->movedAside()->string()), std::string::npos) << err;
  // The old file is kept byte for byte.
  std::ifstream in(*store->movedAside(), std::ios::binary);
  std::string first(garbage.size(), '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  EXPECT_EQ(first, garbage);
  // The length covers the rest: 200 lines, none cut off or added.
  EXPECT_EQ(fs::file_size(*store->movedAside()), garbage.size() * 200);
  // And the new store works.
  store->SetInt("QP_Coins", 10);
  store.reset();
  EXPECT_EQ(SqliteStore::Open(path_)->GetInt("QP_Coins", 0), 10);
}

TEST_F(SqliteStoreTest, AFolderThatCannotHoldTheFileIsReported) {
  testing::internal::CaptureStderr();
  // Open does not create the missing parent folder; it returns null and names the path on stderr.
  auto store = SqliteStore::Open(dir_ / "missing" / "prefs.sqlite3");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(store);
  EXPECT_NE(err.find("missing"), std::string::npos) << err;
}

}  // namespace
