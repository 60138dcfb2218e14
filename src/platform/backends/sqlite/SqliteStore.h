#pragma once
// The key-value store on an SQLite file. Each write outside a batch is its own committed
// transaction, and a batch is one transaction (WAL journal, synchronous=FULL), so what was written
// survives a crash or a power cut, and a batch is found whole or not at all. Reads come from a
// MemoryStore kept beside the file, loaded when the file is opened.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/store/KeyValueStore.h"
#include "platform/engine/store/MemoryStore.h"

struct sqlite3_stmt;

namespace engine {

class SqliteDb;

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store at `path`. Two kinds of failure are told apart:
  // - the file cannot be used where it is (no permission, a read-only folder, a full disk, a path
  //   the system cannot reach, another copy of the game holding it): the error log names the path
  //   and the cause, the file is left exactly as it is, and the answer is none;
  // - the file is damaged: the rows that can still be read are carried into a new store at
  //   `path`, and the old file is moved aside to a name with a timestamp (with its -wal and -shm
  //   files); the log names both paths and how many rows were saved and lost. When the old file
  //   cannot be moved, nothing is changed and the answer is none. The steps are ordered so that a
  //   kill at any instant loses nothing (ProfileRecovery.h), and a recovery an earlier run was
  //   stopped in is finished first.
  // Rows that cannot be used in a sound file are skipped with a log line, and left in the file.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
  // The rows of the profile at `path` for a report, read without writing anything: no recovery of
  // a damaged file, no journal mode set, nothing created (a missing file reads as no rows). Each
  // row is given to `row` as it is read, so only one is held at a time: in key order (bytewise),
  // each key once (the last stored row of it, where a table that another tool made holds
  // several). A string longer than 1 MiB is cut there, with "...(N bytes)" after it. False, with
  // `error` naming the path and cause, when the file cannot be read; the rows given before a
  // damaged page was met stay given.
  static bool ReadEach(const std::filesystem::path& path, const std::function<void(const Entry&)>& row,
                       std::string& error);
  ~SqliteStore() override;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  std::optional<Value> Get(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool HoldsUnreadable(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::vector<Entry> Entries() const override;
  // One transaction for everything `writes` changes. When a write fails or `writes` throws, the
  // transaction is rolled back and the values in memory return to what they were before it.
  // When the transaction cannot begin (a lock held elsewhere), `writes` still runs on the values
  // in memory only and is undone: nothing of it is written, not even key by key.
  bool Batch(const std::function<void()>& writes) override;

  const std::filesystem::path& path() const { return path_; }
  // Where a damaged file was moved when this store was opened, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  // Called after every write that reached the file (each single write, each whole batch): where
  // the file lives in memory until it is copied out (a browser's storage), that copy starts here.
  std::function<void()> onCommitted;

  struct Statements;  // the prepared writes

 private:
  SqliteStore(std::filesystem::path path, std::unique_ptr<SqliteDb> db, std::unique_ptr<Statements> st);
  bool Write(std::string_view key, const Value* value);
  void Put(std::string_view key, const Value* value);
  void Undo();
  bool WriteRow(std::string_view key, const Value* value);
  bool Step(sqlite3_stmt* s, std::string_view key, const Value* value, const char* what);
  void WriteFailed(std::string_view key, const char* what);
  bool CarryOver(const MemoryStore& rows);
  void Committed();
  void NoteJournal();
  void KeepJournal();
  static std::optional<std::filesystem::path> Recover(const std::filesystem::path& path,
                                                      const MemoryStore& rows, const std::string& cause,
                                                      std::string& error);
  static bool WriteCopy(const std::filesystem::path& copy, const MemoryStore& rows, std::string& error);

  std::filesystem::path path_;
  std::unique_ptr<SqliteDb> db_;
  std::unique_ptr<Statements> statements_;
  MemoryStore cache_;
  std::set<std::string, std::less<>> unreadable_;
  std::optional<std::filesystem::path> movedAside_;
  // The values a batch replaced, oldest first: put back when it is not saved.
  std::vector<std::pair<std::string, std::optional<Value>>> undo_;
  // The journal (-wal) this connection writes, as the system names it (device, inode).
  std::optional<std::pair<std::uint64_t, std::uint64_t>> journal_;
  int batchDepth_ = 0;
  bool batchFailed_ = false;
};

}  // namespace engine
