#pragma once
// One open SQLite connection and the few calls the profile store makes on it. Every failure is
// answered as a code and a cause (SQLite's message and, where the system said why, its errno
// text), so the store can tell a damaged file from a folder or disk it cannot use.

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SqliteDb {
 public:
  // What a failed call tells about the file.
  enum class Fault {
    None,
    Damaged,      // not a database, a damaged page, or tables that are not ours
    Unavailable,  // permission, a read-only folder, a full disk, a path the system cannot reach, a lock
  };

  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Opens (and with `create`, creates) the file read-write. False with the fault and cause set.
  bool Open(const std::filesystem::path& path, bool create);
  // Opens the file to read only: nothing is created or written. `immutable` reads the file as it
  // lies on disk without the journal's locks (for a folder where not even those can be made).
  bool OpenToRead(const std::filesystem::path& path, bool immutable);
  // Runs statements that return nothing; false with the fault and cause set.
  bool Exec(const char* sql);
  // Prepares one statement; none with the fault and cause set.
  sqlite3_stmt* Prepare(const char* sql);
  // Records the fault of a failed call with result code `rc`; always answers false.
  bool Fail(int rc);
  // Records a fault found by the store itself (a failed check); always answers false.
  bool Fail(Fault fault, std::string cause);

  sqlite3* handle() const { return handle_; }
  Fault fault() const { return fault_; }
  // The result code of the last failed call (0 for a fault the store found itself).
  int code() const { return code_; }
  const std::string& cause() const { return cause_; }

  static Fault Classify(int rc);

  // How long the calls from now on may wait, together, for a lock another process holds; past
  // that they fail as busy. The store gives each change of the profile its own budget, so a held
  // lock costs a frame at most that long.
  void AllowWaiting(std::chrono::milliseconds budget);
  // A log line written when a call first has to wait for another process's lock (the start says
  // why it pauses); none when empty.
  void SayWhenWaiting(std::string note) { waitNote_ = std::move(note); }

 private:
  // SQLite refuses writes both when the system does (permission, a read-only mount) and when the
  // file's own header says so; only the first is the place's fault.
  bool PlaceIsWritable() const;
  static int OnBusy(void* self, int attempts);

  sqlite3* handle_ = nullptr;
  int folderFd_ = -1;  // the folder of a path too long for SQLite, opened through it
  std::filesystem::path path_;
  Fault fault_ = Fault::None;
  int code_ = 0;
  std::string cause_;
  std::chrono::steady_clock::time_point waitUntil_;
  std::string waitNote_;
};

// Finalises a prepared statement when it goes out of scope.
struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace engine
