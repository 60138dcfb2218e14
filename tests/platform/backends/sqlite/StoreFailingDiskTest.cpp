// The store on a disk that fails: every file system call of a start and of a recovery failed
// once in turn (FaultVfs), a folder lock whose file is deleted, and files that are not the
// profile's to read or write (a FIFO, a link out of the data folder).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/backends/sqlite/FolderLock.h"
#include "platform/backends/sqlite/ProfileRecovery.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Log.h"
#include "support/FaultVfs.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using engine::SqliteStore;
using testing_support::FaultVfs;

namespace {

using Rows = std::map<std::string, std::string>;

// A short account of rows for a failure message: how many, and the coins.
std::string Summary(const std::map<std::string, std::string>& rows) {
  auto coins = rows.find("QP_Coins");
  return std::to_string(rows.size()) + " rows, coins " + (coins == rows.end() ? "none" : coins->second);
}

Rows RowsOf(const engine::KeyValueStore& store) {
  Rows rows;
  for (const auto& e : store.Entries())
    rows[e.key] = std::holds_alternative<std::int32_t>(e.value)
                      ? std::to_string(std::get<std::int32_t>(e.value))
                      : std::get<std::string>(e.value);
  return rows;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) fs::copy(e.path(), to / e.path().filename());
}

class StoreFailingDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors_.append(text).push_back('\n');
    });
    engine::Log::SetEcho(false);
    fs::create_directories(pristine_);
  }
  void TearDown() override {
    engine::Log::SetEcho(true);
    engine::Log::RemoveSink(sink_);
  }
  // A profile of a player well into the game, closed cleanly.
  void MakeProfile(const fs::path& path) {
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    store->Batch([&] {
      store->SetInt("QP_Coins", 50000);
      store->SetString("QP_CarsOwned", "0,3,5,");
      store->SetInt("QP_Car", 5);
      for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(1000 + i), std::string(100, 'v'));
    });
  }

  // Sweeps `step` over every call, each time on a fresh copy of `pristine_` in `dir_`.
  int Sweep(const std::function<void()>& step, const std::function<void(const std::string& point)>& check) {
    FaultVfs disk;
    auto reset = [&] {
      CopyFolder(pristine_, dir_);
      errors_.clear();
    };
    return testing_support::SweepEveryCall(disk, reset, step, check);
  }

  testing_support::TestFolder folder_{"nc-failing-disk", testing_support::SweepBase()};
  fs::path pristine_ = folder_.path() / "pristine", dir_ = folder_.path() / "data";
  fs::path path_ = dir_ / "prefs.sqlite3";
  std::string errors_;
  int sink_ = 0;
};

// A start on a healthy profile with one call failed: the store opens holding every row, or it
// refuses with a message and leaves the file as it was. It never opens empty, never moves the
// healthy file aside, and the next start reads every row.
TEST_F(StoreFailingDiskTest, EveryCallOfAStartFailedOnceReadsTheProfileOrRefusesSayingWhy) {
  MakeProfile(pristine_ / "prefs.sqlite3");
  Rows before = RowsOf(*SqliteStore::Open(pristine_ / "prefs.sqlite3"));
  ASSERT_EQ(before.size(), 303u);
  bool opened = false;
  Rows read;
  int refused = 0;
  int points = Sweep(
      [&] {
        auto store = SqliteStore::Open(path_);
        opened = store != nullptr;
        read = opened ? RowsOf(*store) : Rows{};
      },
      [&](const std::string& point) {
        if (opened) {
          EXPECT_TRUE(read == before)
              << Summary(read) << ": " << point << ": a store that opens holds the profile\n"
              << errors_;
        } else {
          ++refused;
          EXPECT_NE(errors_.find("prefs: cannot"), std::string::npos) << point << ": a refusal says why";
        }
        for (const auto& name : Names(dir_))
          EXPECT_EQ(name.find(".broken-"), std::string::npos)
              << point << ": a healthy profile is never moved aside\n"
              << errors_;
        auto again = SqliteStore::Open(path_);
        ASSERT_TRUE(again) << point;
        EXPECT_TRUE(RowsOf(*again) == before)
            << Summary(RowsOf(*again)) << ": " << point << ": the next start reads every row";
      });
  EXPECT_GT(points, 40);
  std::printf("start: %d points swept, %d refused with a message\n", points, refused);
}

// A recovery of a damaged profile with one call failed: the carried rows are in the profile, or
// the next start (with nothing failing) puts them there; they are never lost.
TEST_F(StoreFailingDiskTest, EveryCallOfARecoveryFailedOnceLosesNoCarriedRow) {
  const fs::path damaged = pristine_ / "prefs.sqlite3";
  MakeProfile(damaged);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(damaged.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    std::uintmax_t size = fs::file_size(damaged);
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size / 4096 / 2 * 4096));
    std::string noise(4096, '\x5a');
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  // What a recovery with nothing failing carries over.
  CopyFolder(pristine_, dir_);
  Rows carried = RowsOf(*SqliteStore::Open(path_));
  ASSERT_GT(carried.size(), 200u);
  ASSERT_LT(carried.size(), 303u);
  bool opened = false;
  Rows read;
  int points = Sweep(
      [&] {
        auto store = SqliteStore::Open(path_);
        opened = store != nullptr;
        read = opened ? RowsOf(*store) : Rows{};
      },
      [&](const std::string& point) {
        if (opened) {
          EXPECT_TRUE(read == carried) << Summary(read) << " of " << Summary(carried) << ": " << point << "\n"
                                       << errors_;
        } else {
          EXPECT_NE(errors_.find("prefs: "), std::string::npos) << point << ": a refusal says why";
        }
        auto again = SqliteStore::Open(path_);
        ASSERT_TRUE(again) << point << "\n" << errors_;
        EXPECT_TRUE(RowsOf(*again) == carried) << Summary(RowsOf(*again)) << " of " << Summary(carried)
                                               << ": " << point << ": the carried rows are never lost\n"
                                               << errors_;
      });
  EXPECT_GT(points, 40);
  std::printf("recovery: %d points swept\n", points);
}

// The folder's own flush failing after the damaged file was renamed: the copy of its rows stays
// for the next start (it used to be deleted, leaving only the .broken file).
TEST_F(StoreFailingDiskTest, AFailedFlushAfterTheMoveKeepsTheRecoveredCopy) {
  fs::create_directories(dir_);
  {
    std::ofstream out(path_, std::ios::binary);
    for (int i = 0; i < 100; ++i) out << "not a database\n";
  }
  // The second flush of the folder is the move's (the first makes the copy's rename durable).
  int folderFlushes = 0;
  auto& calls = engine::profile_files::Calls();
  auto inner = calls.fsync;
  calls.fsync = [&](int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && ++folderFlushes == 2) {
      errno = EIO;
      return -1;
    }
    return inner(fd);
  };
  EXPECT_FALSE(SqliteStore::Open(path_));
  calls.fsync = inner;
  EXPECT_TRUE(fs::exists(engine::profile_files::Recovered(path_)))
      << "the only good copy is kept for the next start\n"
      << errors_;
  EXPECT_NE(errors_.find("wait in " + engine::profile_files::Recovered(path_).string()), std::string::npos)
      << errors_;
  auto next = SqliteStore::Open(path_);
  ASSERT_TRUE(next) << errors_;
  EXPECT_FALSE(fs::exists(engine::profile_files::Recovered(path_)));
}

TEST_F(StoreFailingDiskTest, ALockFileDeletedWhileTheGameRunsLetsNoSecondCopyIn) {
  fs::create_directories(dir_);
  std::string error;
  auto first = engine::FolderLock::Take(dir_, error);
  ASSERT_TRUE(first) << error;
  fs::remove(dir_ / engine::FolderLock::kFileName);
  EXPECT_FALSE(engine::FolderLock::Take(dir_, error)) << "the folder itself is still held";
  EXPECT_EQ(error, "Another copy of Nitro Circuit is using " + dir_.string());
  first.reset();
  EXPECT_TRUE(engine::FolderLock::Take(dir_, error)) << error;
}

// A profile or journal the game would read or write through a link out of its folder, or that
// is no regular file, is refused before SQLite opens it, and nothing appears outside the folder.
TEST_F(StoreFailingDiskTest, NothingOutsideTheDataFolderIsOpenedOrMade) {
  fs::path outside = folder_.path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(dir_);
  MakeProfile(outside / "prefs.sqlite3");
  std::set<std::string> outsideBefore = Names(outside);
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a link to a profile outside", [&] { fs::create_symlink(outside / "prefs.sqlite3", path_); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path_); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); }},
      {"a -wal linked outside",
       [&] {
         MakeProfile(path_);
         fs::create_symlink(outside / "prefs.sqlite3", engine::profile_files::WithSuffix(path_, "-wal"));
       }},
  };
  bool devZeroJournalBefore = fs::exists("/dev/zero-journal") || fs::exists("/dev/zero-wal");
  for (const Case& c : cases) {
    for (const char* suffix : {"", "-wal", "-shm"})
      fs::remove(engine::profile_files::WithSuffix(path_, suffix));
    c.make();
    errors_.clear();
    EXPECT_FALSE(SqliteStore::Open(path_)) << c.what;
    EXPECT_NE(errors_.find("prefs: cannot use"), std::string::npos) << c.what << ": " << errors_;
    std::string readError;
    if (std::string(c.what) != "a -wal linked outside") {
      EXPECT_FALSE(SqliteStore::ReadEach(
          path_, [](const engine::KeyValueStore::Entry&) {}, readError))
          << c.what;
    }
    EXPECT_EQ(Names(outside), outsideBefore) << c.what;
  }
  EXPECT_EQ(fs::exists("/dev/zero-journal") || fs::exists("/dev/zero-wal"), devZeroJournalBefore);
  // A link inside the folder is followed.
  for (const char* suffix : {"", "-wal", "-shm"})
    fs::remove(engine::profile_files::WithSuffix(path_, suffix));
  MakeProfile(dir_ / "real.sqlite3");
  fs::create_symlink(dir_ / "real.sqlite3", path_);
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store) << errors_;
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 50000);
}

// The report only reads: a FIFO answers at once (it used to wait for a writer for ever), a
// cleanly closed profile gets no -wal or -shm beside it, and rows a recovery left waiting are
// the ones shown.
TEST_F(StoreFailingDiskTest, TheReportReadsAndMakesNothing) {
  fs::create_directories(dir_);
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    std::string error;
    bool ok = SqliteStore::ReadEach(
        path_, [](const engine::KeyValueStore::Entry&) {}, error);
    ::_exit(!ok && error.find("is not a regular file") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused at once, status " << status;
  fs::remove(path_);

  MakeProfile(path_);
  std::set<std::string> before = Names(dir_);
  std::string error;
  int rows = 0;
  ASSERT_TRUE(SqliteStore::ReadEach(
      path_, [&](const engine::KeyValueStore::Entry&) { ++rows; }, error))
      << error;
  EXPECT_EQ(rows, 303);
  EXPECT_EQ(Names(dir_), before) << "no -wal, no -shm";

  fs::rename(path_, engine::profile_files::Recovered(path_));
  { std::ofstream(path_.string(), std::ios::binary) << "not a database, damaged"; }
  rows = 0;
  errors_.clear();
  ASSERT_TRUE(SqliteStore::ReadEach(
      path_, [&](const engine::KeyValueStore::Entry&) { ++rows; }, error))
      << error;
  EXPECT_EQ(rows, 303) << "the waiting rows are the profile the next start holds";
  EXPECT_NE(errors_.find("waits in " + engine::profile_files::Recovered(path_).string()), std::string::npos)
      << errors_;
}

// A journal deleted while the game runs: the change written next is folded into the profile at
// once, so a crash after it loses nothing (it used to be lost with the deleted journal), and
// the log says what happened.
TEST_F(StoreFailingDiskTest, AJournalDeletedWhileTheGameRunsLosesNoSaveAndIsReported) {
  fs::create_directories(dir_);
  pid_t child = ::fork();
  if (child == 0) {
    auto store = SqliteStore::Open(path_);
    if (!store) ::_exit(2);
    store->SetInt("QP_Coins", 100);
    fs::remove(engine::profile_files::WithSuffix(path_, "-wal"));
    store->SetInt("QP_Coins", 200);
    bool said = errors_.find("was deleted or replaced while the game ran") != std::string::npos;
    store->SetInt("QP_Coins", 300);  // into the new journal
    ::_exit(said ? 0 : 3);           // killed: no close, no checkpoint
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the deleted journal is reported";
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store) << errors_;
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 300);
}

// A journal left by a crash whose header was damaged: SQLite drops it whole. The start says so
// and keeps its bytes beside the profile.
TEST_F(StoreFailingDiskTest, ADamagedJournalIsReportedAndKept) {
  fs::create_directories(dir_);
  pid_t child = ::fork();
  if (child == 0) {
    auto store = SqliteStore::Open(path_);
    if (!store) ::_exit(2);
    store->SetInt("QP_Coins", 100);
    ::_exit(0);  // killed: the change is in the journal only
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  fs::path wal = engine::profile_files::WithSuffix(path_, "-wal");
  ASSERT_GT(fs::file_size(wal), 32u);
  {
    std::fstream f(wal, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(12);
    f.put('\x7f');  // the checkpoint sequence: the header's checksum no longer matches
  }
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store) << errors_;
  EXPECT_NE(errors_.find("the journal of " + path_.string() + " is damaged"), std::string::npos) << errors_;
  bool kept = false;
  for (const auto& name : Names(dir_)) kept |= name.find("prefs.sqlite3-wal.broken-") == 0;
  EXPECT_TRUE(kept);
}

}  // namespace
