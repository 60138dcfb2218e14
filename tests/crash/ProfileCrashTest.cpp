// Kills a process that is writing the profile with SIGKILL at random moments, then opens every
// store it left: each must be intact (nothing moved aside) and hold the state from before or
// after a change, never a mix. Runs 30 kills during first runs and 30 during purchases. Kills
// during the recovery of a damaged profile (and during the start after, which finishes it) must
// leave the carried rows in the profile, never a fresh empty one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Log.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using engine::SqliteStore;

namespace {

constexpr int kKillsPerMode = 30;

// A running profile_writer whose standard output is read through a pipe.
class Writer {
 public:
  Writer(const char* mode, const fs::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(NC_PROFILE_WRITER, NC_PROFILE_WRITER, mode, dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Writer() {
    if (out_) std::fclose(out_);
  }
  // Waits for the "ready" line; false when the writer died first.
  bool WaitReady() {
    char line[64];
    return out_ && std::fgets(line, sizeof line, out_) && std::string(line) == "ready\n";
  }
  // Lets the writer finish and answers the last number it printed (0 when none).
  int WaitAndReadLast() {
    int last = 0;
    char line[64];
    while (std::fgets(line, sizeof line, out_)) last = std::atoi(line);
    int status = 0;
    waitpid(pid_, &status, 0);
    return last;
  }
  // Kills the writer and answers the last number it printed (0 when none).
  int KillAndReadLast() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    int last = 0;
    char line[64];
    while (std::fgets(line, sizeof line, out_)) last = std::atoi(line);
    return last;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
};

class ProfileCrashTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
  // Sleeps a random time up to `maxMs`, so kills land anywhere in the writes.
  void RandomPause(int maxMs) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMs * 1000)(rng_)));
  }
  std::unique_ptr<SqliteStore> OpenIntact(const fs::path& file) {
    auto store = SqliteStore::Open(file);
    EXPECT_TRUE(store) << file;
    if (store) {
      EXPECT_FALSE(store->movedAside()) << file << " was damaged";
    }
    return store;
  }

  testing_support::TestFolder folder_{"nc-crash"};
  fs::path dir_ = folder_.path();
  std::mt19937 rng_{20261224};
};

TEST_F(ProfileCrashTest, AKilledFirstRunLeavesNoProfileOrAWholeOne) {
  const std::vector<std::pair<std::string, engine::KeyValueStore::Value>> firstRun = {
      {"QP_Avatar", 0},       {"QP_AvatarsOwned", "0,"}, {"QP_Car", 0},
      {"QP_CarsOwned", "0,"}, {"QP_SoundEnabled", 1},    {"isLevel0Unlocked", 1}};
  int stores = 0, whole = 0;
  for (int kill = 0; kill < kKillsPerMode; ++kill) {
    fs::path dir = dir_ / std::to_string(kill);
    Writer writer("first-runs", dir);
    ASSERT_TRUE(writer.WaitReady());
    RandomPause(80);
    writer.KillAndReadLast();
    std::error_code ec;
    for (auto& run : fs::directory_iterator(dir, ec)) {
      if (!fs::exists(run.path() / "prefs.sqlite3")) continue;
      auto store = OpenIntact(run.path() / "prefs.sqlite3");
      if (!store) continue;
      ++stores;
      auto entries = store->Entries();
      if (entries.empty()) continue;
      ++whole;
      ASSERT_EQ(entries.size(), firstRun.size()) << run.path() << " holds part of a first run";
      for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, firstRun[i].first);
        EXPECT_EQ(entries[i].value, firstRun[i].second) << entries[i].key;
      }
    }
  }
  EXPECT_GT(whole, 0) << "no first run finished before its kill: the test proves nothing";
  std::printf("%d kills, %d stores checked, %d whole first runs\n", kKillsPerMode, stores, whole);
}

TEST_F(ProfileCrashTest, AKilledPurchaseIsStoredWholeOrNotAtAll) {
  for (int kill = 0; kill < kKillsPerMode; ++kill) {
    fs::path dir = dir_ / std::to_string(kill);
    fs::create_directories(dir);
    Writer writer("purchases", dir);
    ASSERT_TRUE(writer.WaitReady());
    RandomPause(30);
    int acknowledged = writer.KillAndReadLast();
    auto store = OpenIntact(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    int n = store->GetInt("QP_Car", 0);
    EXPECT_GE(n, acknowledged) << "a purchase reported as stored was lost";
    EXPECT_LE(n, acknowledged + 1);
    if (n == 0) {
      EXPECT_TRUE(store->Entries().empty());
      continue;
    }
    EXPECT_EQ(store->GetInt("QP_Coins", -1), 1'000'000 - n) << "coins and car from different purchases";
    std::string owned = store->GetString("QP_CarsOwned", "");
    std::string last = std::to_string(n % 10) + ",";
    EXPECT_TRUE(owned.size() >= last.size() &&
                owned.compare(owned.size() - last.size(), last.size(), last) == 0)
        << "the owned list " << owned << " is not from purchase " << n;
  }
}

// A profile of `rows` string rows after "QP_Coins", with one page in its middle overwritten.
void MakeDamagedProfile(const fs::path& file, int rows) {
  fs::create_directories(file.parent_path());
  {
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store);
    store->SetInt("QP_Coins", 4242);
    store->Batch([&] {
      for (int i = 0; i < rows; ++i) store->SetString("row" + std::to_string(i), std::string(100, 'r'));
    });
  }
  constexpr std::size_t kPage = 4096;
  std::size_t pages = fs::file_size(file) / kPage;
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(pages / 2 * kPage));
  f << std::string(kPage, '\x5a');
}

TEST_F(ProfileCrashTest, AKilledRecoveryIsFinishedByTheNextStart) {
  fs::path damaged = dir_ / "damaged" / "prefs.sqlite3";
  MakeDamagedProfile(damaged, 20'000);
  // One recovery left to finish: how long it takes, and how many rows it carries.
  fs::path whole = dir_ / "whole";
  fs::create_directories(whole);
  fs::copy_file(damaged, whole / "prefs.sqlite3");
  auto start = std::chrono::steady_clock::now();
  {
    Writer writer("recover", whole);
    ASSERT_TRUE(writer.WaitReady());
    ASSERT_EQ(writer.WaitAndReadLast(), 1) << "the recovery did not finish";
  }
  int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count());
  auto carried = SqliteStore::Open(whole / "prefs.sqlite3");
  ASSERT_TRUE(carried);
  std::size_t kept = carried->Entries().size();
  ASSERT_GT(kept, 1000u);
  ASSERT_LT(kept, 20'001u) << "the damage cost no rows: the profile was not recovered";

  int finishedEarly = 0;
  for (int kill = 0; kill < kKillsPerMode; ++kill) {
    fs::path dir = dir_ / std::to_string(kill);
    fs::create_directories(dir);
    fs::copy_file(damaged, dir / "prefs.sqlite3");
    // A kill during the recovery, then one during the start that finishes it.
    for (int round = 0; round < 2; ++round) {
      Writer writer("recover", dir);
      ASSERT_TRUE(writer.WaitReady());
      RandomPause(ms + 5);
      finishedEarly += writer.KillAndReadLast();
    }
    auto store = SqliteStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(store) << dir;
    EXPECT_EQ(store->GetInt("QP_Coins", 0), 4242) << dir << ": the progress was lost";
    EXPECT_EQ(store->Entries().size(), kept) << dir;
  }
  std::printf("%d kills in recoveries of %d ms, %d runs finished before their kill\n", 2 * kKillsPerMode, ms,
              finishedEarly);
}

}  // namespace
