// Faults the profile store meets on real machines: places it cannot use, damaged files, rows it
// cannot read, and changes that span keys.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Log.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using engine::SqliteStore;

namespace {

// Spoils a profile on purpose, through permissions, a file size limit, raw SQL or bytes written
// over it, then checks whether SqliteStore opened it, what was logged and what is left on disk.
// OpenAndReport opens in this process and collects the log and entries. OpenInChild does so in a
// forked process, so that a changed user or limit ends with the child, and gets the result back
// through a pipe. The fixture supplies one temporary folder and path. A test has to lift its
// permission changes before it reads the profile again.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs SQL on a file directly, as another tool (or a damaged disk) might have left it.
void RawSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
  std::string error = msg ? msg : "";
  sqlite3_free(msg);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

// What opening the store said and found.
struct OpenReport {
  bool opened = false;
  std::string log;
  std::string entries;  // key=value;... as read
};

// The sink writes into r by reference, so it is removed before r is returned. It is gone before
// Entries() runs too, so the log holds only what opening the store said.
OpenReport OpenAndReport(const fs::path& path) {
  OpenReport r;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
    r.log.append(text);
    r.log.push_back('\n');
  });
  engine::Log::SetEcho(false);
  auto store = SqliteStore::Open(path);
  engine::Log::SetEcho(true);
  engine::Log::RemoveSink(sink);
  r.opened = store != nullptr;
  if (store)
    for (auto& e : store->Entries())
      r.entries +=
          e.key + "=" +
          (std::holds_alternative<std::int32_t>(e.value) ? std::to_string(std::get<std::int32_t>(e.value))
                                                         : std::get<std::string>(e.value)) +
          ";";
  return r;
}

// Opens the store in a child process prepared by `prepare`, and reports back what happened.
OpenReport OpenInChild(const fs::path& path, const std::function<bool()>& prepare) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The child leaves through _exit on every path, so it neither runs on into the rest of the
    // test nor runs the exit handlers it inherited.
    if (!prepare()) _exit(3);
    OpenReport r = OpenAndReport(path);
    // The first byte is the opened flag and the rest is the log. The entries do not cross the
    // pipe, so they are empty in a report from a child.
    std::string out = (r.opened ? "1" : "0") + r.log;
    if (write(fds[1], out.data(), out.size()) < 0) _exit(4);
    _exit(0);
  }
  // The parent's copy of the write end has to go first: while it is open, read() never sees the
  // end of the data and the loop below would hang.
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waits only after the pipe is drained. A child with more log than the pipe can hold would
  // otherwise block in write while the parent blocks here.
  waitpid(pid, &status, 0);
  OpenReport r;
  // A child that failed to prepare sends nothing, which reads as not opened with an empty log. The
  // tests' checks on the log text then fail, so it cannot pass for a refused open.
  r.opened = !out.empty() && out[0] == '1';
  r.log = out.empty() ? "" : out.substr(1);
  return r;
}

// As an ordinary user: the tests may run as root, who passes every permission check.
OpenReport OpenAsUser(const fs::path& path) {
  // The group is changed before the user, because after setuid the process no longer has the right
  // to change its group. A user other than root is already bound by permissions and stays as it
  // is.
  return OpenInChild(path, [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); });
}

// As on a full disk: no file may grow by a byte.
OpenReport OpenOnAFullDisk(const fs::path& path) {
  return OpenInChild(path, [] {
    // By default this signal kills a process that writes past its file size limit. Ignored, it
    // lets the write fail with an error that the store can report. The limit covers regular files
    // and not pipes, so the report still gets out.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    return setrlimit(RLIMIT_FSIZE, &none) == 0;
  });
}

class StoreFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lets the child's unprivileged user into the folder, so that a refusal comes only from what
    // the test arranges.
    fs::permissions(dir_, fs::perms::all);
    path_ = dir_ / "prefs.sqlite3";
  }
  // The store closes as this returns, so callers can read or damage a file that no store has open.
  void WriteProfile() {
    auto store = SqliteStore::Open(path_);
    ASSERT_TRUE(store);
    store->SetInt("QP_Coins", 123456);
    store->SetString("QP_CarsOwned", "0,3,");
  }
  bool NothingMovedAside() const {
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".broken-") != std::string::npos) return false;
    return true;
  }

  testing_support::TestFolder folder_{"nc-faults"};
  // Declared after folder_, since dir_ is initialised from it.
  fs::path dir_ = folder_.path(), path_;
};

TEST_F(StoreFaultsTest, APlaceThatCannotHoldTheProfileIsReportedAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> arrange;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a file nobody may read",
            [](const fs::path&, const fs::path&file) { fs::permissions(file, fs::perms::none); }},
           {"a read-only file",
            [](const fs::path&, const fs::path&file) {
              fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            }},
           {"a read-only folder",
            [](const fs::path&dir, const fs::path&file) {
              // The file itself is open to everyone, so only the folder can be the reason for the
              // refusal.
              fs::permissions(file, fs::perms::all);
              fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
              // Without root the child is still the folder's owner, so the owner's write bit has
              // to go as well.
              if (geteuid() != 0) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            }},
           {"a folder that cannot be entered",
            [](const fs::path&dir, const fs::path&file) {
              fs::permissions(file, fs::perms::all);
              // With no execute bit the folder's names can be listed but nothing in it can be
              // reached.
              fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::others_read);
            }},
       }) {
    SCOPED_TRACE(c.name);
    // TearDown is the base class's empty one and folder_ lives on, so the cases share one folder
    // and the profile is written over the last one.
    TearDown();
    SetUp();
    WriteProfile();
    const std::string before = ReadBytes(path_);
    c.arrange(dir_, path_);
    OpenReport r = OpenAsUser(path_);
    // Folder first: while it cannot be entered, the file's own permissions cannot be changed.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(path_, fs::perms::all);
    EXPECT_FALSE(r.opened);
    EXPECT_NE(r.log.find("cannot use " + path_.string()), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("left as it is"), std::string::npos) << r.log;
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_TRUE(NothingMovedAside());
    auto store = SqliteStore::Open(path_);  // and the profile is all there for the owner
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("QP_Coins", 0), 123456);
  }
}

TEST_F(StoreFaultsTest, AFullDiskIsReportedAndTheFileLeftAlone) {
  WriteProfile();
  const std::string before = ReadBytes(path_);
  OpenReport r = OpenOnAFullDisk(path_);
  EXPECT_FALSE(r.opened);
  EXPECT_NE(r.log.find("cannot use " + path_.string()), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("left as it is"), std::string::npos) << r.log;
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_TRUE(NothingMovedAside());
  // A new profile on a full disk cannot be made either, and says so.
  r = OpenOnAFullDisk(dir_ / "new.sqlite3");
  EXPECT_FALSE(r.opened);
  EXPECT_NE(r.log.find("cannot use"), std::string::npos) << r.log;
}

TEST_F(StoreFaultsTest, APathTheSystemCannotReachIsReportedNotThrown) {
  // The single name is longer than the 255 bytes common file systems allow, and the whole path
  // passes Linux's PATH_MAX of 4096. Calls in std::filesystem that take no error_code throw on
  // such a path.
  fs::path deep = dir_ / std::string(4090, 'd') / "prefs.sqlite3";
  OpenReport r = OpenAndReport(deep);
  EXPECT_FALSE(r.opened);
  EXPECT_NE(r.log.find("cannot use"), std::string::npos) << r.log;
  r = OpenAndReport(dir_);  // a folder where the file should be
  EXPECT_FALSE(r.opened);
  EXPECT_TRUE(fs::is_directory(dir_));
}

TEST_F(StoreFaultsTest, RowsThatCannotBeReadAreSkippedAndKept) {
  WriteProfile();
  // The type column is only checked for rows the game wrote; a table made elsewhere may hold anything.
  RawSql(path_,
         "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs (key, type, value);"
         "INSERT INTO prefs SELECT key, type, value FROM old; DROP TABLE old;"
         "INSERT INTO prefs VALUES (NULL, 0, 5), ('QP_Big', 0, 99999999999), ('QP_Word', 0, 'abc'),"
         " ('QP_Half', 0, 2.9), ('QP_Odd', 7, 1), ('QP_Blob', 1, x'00ff'), (3, 0, 3);");
  OpenReport r = OpenAndReport(path_);
  ASSERT_TRUE(r.opened) << r.log;
  // Of nine rows only the two the store wrote are left. 99999999999 is above the 32-bit limit of
  // 2147483647, and the new table has no column types, so SQLite keeps 'abc' and 2.9 just as
  // inserted. The order is not that of writing: QP_Coins was set first.
  EXPECT_EQ(r.entries, "QP_CarsOwned=0,3,;QP_Coins=123456;");
  for (const char* line :
       {"skipping a row whose key is NULL", "skipping QP_Big = 99999999999 (not a whole number",
        "skipping QP_Word = \"abc\"", "skipping QP_Half = 2.9 (", "skipping QP_Odd (its type is 7",
        "skipping QP_Blob = a blob of 2 bytes", "skipping a row whose key is 3"})
    EXPECT_NE(r.log.find(line), std::string::npos) << line << "\n" << r.log;
  EXPECT_TRUE(NothingMovedAside());
  // A later write leaves the unreadable rows where they are, for the player or a tool to mend.
  SqliteStore::Open(path_)->SetInt("QP_Coins", 1);
  // The store that wrote was a temporary, closed at the end of its statement, so this reads the
  // file afresh.
  OpenReport again = OpenAndReport(path_);
  EXPECT_NE(again.log.find("QP_Big = 99999999999"), std::string::npos) << again.log;
}

TEST_F(StoreFaultsTest, ADamagedPageCostsOnlyTheRowsOnIt) {
  {
    auto store = SqliteStore::Open(path_);
    store->Batch([&] {
      for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
    });
  }
  // Brings all rows from the write-ahead log into the main file and gives up the log, so that the
  // noise lands on the only copy of them.
  RawSql(path_, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;");
  // Overwrite one page in the middle of the file with noise.
  std::uintmax_t size = fs::file_size(path_);
  // More than 40000 bytes means at least 9 whole pages of 4096, so the middle one is never the
  // first page, which holds the database header.
  ASSERT_GT(size, 40000u);
  {
    // Opened for reading as well, because out alone would empty the file.
    std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
    // The integer division lands on a page boundary: 98304 bytes are 24 pages, so the noise starts
    // at 12 * 4096 = 49152.
    f.seekp(static_cast<std::streamoff>(size / 4096 / 2 * 4096));
    std::string noise(4096, '\x5a');
    f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  OpenReport r = OpenAndReport(path_);
  ASSERT_TRUE(r.opened) << r.log;
  EXPECT_NE(r.log.find("moved it aside to " + path_.string() + ".broken-"), std::string::npos) << r.log;
  auto store = SqliteStore::Open(path_);
  std::size_t kept = store->Entries().size();
  // With 200 bytes of value a row, a page holds at most 20 rows, so 300 leaves ample room. Fewer
  // than 400 shows that the noise did hit rows.
  EXPECT_GT(kept, 300u);
  EXPECT_LT(kept, 400u);
  EXPECT_NE(r.log.find("saved " + std::to_string(kept) + " rows, lost "), std::string::npos) << r.log;
}

TEST_F(StoreFaultsTest, ADamagedFileThatCannotBeMovedIsLeftAsItIs) {
  {
    std::ofstream out(path_, std::ios::binary);
    for (int i = 0; i < 100; ++i) out << "not a database\n";
  }
  const std::string before = ReadBytes(path_);
  fs::permissions(path_, fs::perms::all);
  // Renaming needs write permission on the folder, not on the file. The file is open to all, so
  // what stops another user is moving it aside.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  OpenReport r = OpenAsUser(path_);
  fs::permissions(dir_, fs::perms::all);
  EXPECT_FALSE(r.opened);
  EXPECT_NE(r.log.find("left as it is"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("moved it aside"), std::string::npos) << r.log;
  EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(StoreFaultsTest, ABatchIsSavedWholeOrNotAtAll) {
  auto store = SqliteStore::Open(path_);
  store->SetInt("QP_Coins", 2500);
  EXPECT_TRUE(store->Batch([&] {
    store->SetInt("QP_Coins", 1500);
    store->Batch([&] { store->SetString("QP_CarsOwned", "0,1,"); });  // joins the outer batch
    store->SetInt("QP_Car", 1);
  }));
  // Batch has to undo its writes and still pass the exception on to the caller.
  EXPECT_THROW(store->Batch([&] {
    store->SetInt("QP_Coins", 0);
    store->SetString("QP_CarsOwned", "0,1,2,");
    throw std::runtime_error("a purchase failed half way");
  }),
               std::runtime_error);
  // 1500 and not 2500: only the batch that threw is undone, not the one saved before it.
  EXPECT_EQ(store->GetInt("QP_Coins", -1), 1500);  // memory is rolled back with the file
  // Closed first, because a plain assignment would open the new store while the old one still had
  // the file.
  store.reset();
  store = SqliteStore::Open(path_);
  EXPECT_EQ(store->GetInt("QP_Coins", -1), 1500);
  EXPECT_EQ(store->GetString("QP_CarsOwned", ""), "0,1,");
  EXPECT_EQ(store->GetInt("QP_Car", -1), 1);
}

TEST_F(StoreFaultsTest, ABatchWithAFailedWriteIsUndoneWhole) {
  WriteProfile();
  // A trigger stands in for a disk that refuses one write in the middle of a change.
  RawSql(path_,
         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'QP_Car' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  auto store = SqliteStore::Open(path_);
  ASSERT_TRUE(store);
  engine::Log::SetEcho(false);
  // The refused write is the last of three, so two that went through have to be undone. The
  // refusal shows in the return value, not as an exception.
  bool saved = store->Batch([&] {
    store->SetInt("QP_Coins", 100);
    store->SetString("QP_CarsOwned", "0,3,7,");
    store->SetInt("QP_Car", 7);
  });
  engine::Log::SetEcho(true);
  EXPECT_FALSE(saved);
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 123456);
  EXPECT_EQ(store->GetString("QP_CarsOwned", ""), "0,3,");
  // The refused key must not linger in memory either, where it would read as saved until the next
  // start.
  EXPECT_FALSE(store->HasKey("QP_Car"));
  store.reset();
  store = SqliteStore::Open(path_);
  EXPECT_EQ(store->GetInt("QP_Coins", 0), 123456);
  EXPECT_EQ(store->GetString("QP_CarsOwned", ""), "0,3,");
}

}  // namespace
