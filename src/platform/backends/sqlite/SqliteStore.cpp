#include "platform/backends/sqlite/SqliteStore.h"

#include <chrono>
#include <ctime>
#include <string>

#include "platform/backends/sqlite/PrefsRowReader.h"
#include "platform/backends/sqlite/SqliteDb.h"
#include "platform/engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct SqliteStore::Statements {
  Statement update, insert, remove;
};

namespace {

constexpr int kInt = 0;
constexpr int kText = 1;

struct Opened {
  std::unique_ptr<SqliteDb> db = std::make_unique<SqliteDb>();
  PrefsRowReader::Result rows;
  std::unique_ptr<SqliteStore::Statements> statements;
};

std::string Timestamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path p = path;
  p += suffix;
  return p;
}

// Moves the file and its -wal and -shm files to a new name with a timestamp; none (with `error`)
// when it cannot. A journal file that cannot follow the main file puts the main file back: a new
// database must never meet the old one's journal.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::path target = WithSuffix(path, ".broken-" + Timestamp());
  for (int n = 1; fs::exists(target, ec) && n < 1000; ++n)
    target = WithSuffix(path, ".broken-" + Timestamp() + "-" + std::to_string(n));
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = WithSuffix(path, suffix);
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, WithSuffix(target, suffix), ec);
    if (ec) {
      error = "cannot move " + side.string() + ": " + ec.message();
      std::error_code back;
      fs::rename(target, path, back);
      return std::nullopt;
    }
  }
  return target;
}

// Runs a pragma that answers one text row and checks the answer.
bool PragmaAnswers(SqliteDb& db, const char* sql, const std::string& expected, SqliteDb::Fault fault,
                   const std::string& cause) {
  Statement s(db.Prepare(sql));
  if (!s) return false;
  int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return db.Fail(rc);
  const unsigned char* text = sqlite3_column_text(s.get(), 0);
  std::string answer = text ? reinterpret_cast<const char*>(text) : "";
  if (answer == expected) return true;
  return db.Fail(fault, cause + answer);
}

bool PrepareWrites(SqliteDb& db, std::unique_ptr<SqliteStore::Statements>& out) {
  // An update, then an insert when no row had the key: unlike an upsert this needs no unique key,
  // so a table that some other tool made still takes the game's writes.
  auto st = std::make_unique<SqliteStore::Statements>();
  st->update.reset(db.Prepare("UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1"));
  if (!st->update) return false;
  st->insert.reset(db.Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"));
  if (!st->insert) return false;
  st->remove.reset(db.Prepare("DELETE FROM prefs WHERE key = ?1"));
  if (!st->remove) return false;
  out = std::move(st);
  return true;
}

bool HasPrefsTable(SqliteDb& db) {
  // Names are matched as SQLite matches them: without regard to case.
  Statement s(
      db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE"));
  return s && sqlite3_step(s.get()) == SQLITE_ROW;
}

// Opens the file, checks every page, reads its rows and makes sure it can be written (in that
// order, so a file found unusable has not been written to). On failure `out.db` says whether the
// file is damaged or the place unusable, and stays open for a salvage.
bool TryOpen(const fs::path& path, Opened& out) {
  SqliteDb& db = *out.db;
  if (!db.Open(path, true)) return false;
  if (!PragmaAnswers(db, "PRAGMA integrity_check", "ok", SqliteDb::Fault::Damaged, "integrity check: "))
    return false;
  if (HasPrefsTable(db)) {
    PrefsRowReader::ReadAll(db, out.rows);
    if (!out.rows.complete) return db.Fail(SqliteDb::Fault::Damaged, out.rows.cause);
  } else if (db.fault() != SqliteDb::Fault::None) {
    return false;
  }
  // A folder where the journal cannot be made answers another mode here.
  if (!PragmaAnswers(db, "PRAGMA journal_mode=WAL", "wal", SqliteDb::Fault::Unavailable,
                     "cannot keep a write-ahead journal beside it; the journal mode is "))
    return false;
  if (!db.Exec("PRAGMA synchronous=FULL") || !db.Exec("CREATE TABLE IF NOT EXISTS prefs ("
                                                      " key TEXT PRIMARY KEY NOT NULL,"
                                                      " type INTEGER NOT NULL CHECK (type IN (0, 1)),"
                                                      " value NOT NULL)"))
    return false;
  // Taking the write lock once proves now, not at the first purchase, that the file can be written.
  if (!db.Exec("BEGIN IMMEDIATE") || !db.Exec("COMMIT")) return false;
  return PrepareWrites(db, out.statements);
}

std::string SalvageNote(const PrefsRowReader::Result& rows, std::int64_t total) {
  std::int64_t lost = rows.skipped;
  if (total >= 0) lost = std::max<std::int64_t>(lost, total - rows.used);
  std::string note = "saved " + std::to_string(rows.used) + " rows, lost " + std::to_string(lost);
  if (total < 0 || !rows.complete) note += " and any on damaged pages";
  return note;
}

}  // namespace

SqliteStore::SqliteStore(fs::path path, std::unique_ptr<SqliteDb> db, std::unique_ptr<Statements> st)
    : path_(std::move(path)), db_(std::move(db)), statements_(std::move(st)) {}
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
  Opened first;
  if (TryOpen(path, first)) {
    std::unique_ptr<SqliteStore> store(
        new SqliteStore(path, std::move(first.db), std::move(first.statements)));
    store->cache_ = std::move(first.rows.values);
    return store;
  }
  const std::string cause = first.db->cause();
  if (first.db->fault() != SqliteDb::Fault::Damaged) {
    Log::Error("prefs: cannot use " + path.string() + ": " + cause + "; the file is left as it is");
    return nullptr;
  }
  PrefsRowReader::Result saved;
  PrefsRowReader::Salvage(*first.db, saved);
  std::int64_t total = PrefsRowReader::CountRows(*first.db);
  first.db.reset();  // closed before the file is moved

  std::string error;
  std::optional<fs::path> moved = MoveAside(path, error);
  if (!moved) {
    Log::Error("prefs: " + path.string() + " is damaged (" + cause + ") and cannot be moved aside (" + error +
               "); the file is left as it is");
    return nullptr;
  }
  Opened fresh;
  if (!TryOpen(path, fresh)) {
    Log::Error("prefs: cannot create " + path.string() + ": " + fresh.db->cause() +
               " (the damaged file is kept as " + moved->string() + ")");
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(fresh.db), std::move(fresh.statements)));
  store->movedAside_ = moved;
  if (!store->CarryOver(saved.values)) return nullptr;
  Log::Error("prefs: " + path.string() + " cannot be used (" + cause + "); moved it aside to " +
             moved->string() +
             " and started a new store with what could be read: " + SalvageNote(saved, total));
  return store;
}

bool SqliteStore::CarryOver(const MemoryStore& rows) {
  return Batch([&] {
    for (const Entry& e : rows.Entries()) {
      if (const auto* i = std::get_if<std::int32_t>(&e.value))
        SetInt(e.key, *i);
      else
        SetString(e.key, std::get<std::string>(e.value));
    }
  });
}

bool SqliteStore::Write(std::string_view key, const Value* value) {
  bool written = WriteRow(key, value);
  if (written && batchDepth_ == 0 && onCommitted) onCommitted();
  return written;
}

bool SqliteStore::WriteRow(std::string_view key, const Value* value) {
  if (!value) return Step(statements_->remove.get(), key, nullptr, "deleting");
  if (!Step(statements_->update.get(), key, value, "writing")) return false;
  if (sqlite3_changes(db_->handle()) > 0) return true;
  return Step(statements_->insert.get(), key, value, "writing");
}

bool SqliteStore::Step(sqlite3_stmt* s, std::string_view key, const Value* value, const char* what) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) {
    if (const auto* i = std::get_if<std::int32_t>(value)) {
      sqlite3_bind_int(s, 2, kInt);
      sqlite3_bind_int64(s, 3, *i);
    } else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_int(s, 2, kText);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc == SQLITE_DONE) return true;
  db_->Fail(rc);
  WriteFailed(key, what);
  return false;
}

void SqliteStore::WriteFailed(std::string_view key, const char* what) {
  if (batchDepth_ > 0) batchFailed_ = true;
  Log::Error("prefs: " + std::string(what) + " " + std::string(key) + " in " + path_.string() +
             " failed: " + db_->cause());
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

std::optional<KeyValueStore::Value> SqliteStore::Get(std::string_view key) const {
  return cache_.Get(key);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  cache_.SetInt(key, value);
  Value v = value;
  Write(key, &v);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  Value v = std::string(value);
  Write(key, &v);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return cache_.HasKey(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!cache_.HasKey(key)) return;
  cache_.DeleteKey(key);
  Write(key, nullptr);
}

std::vector<KeyValueStore::Entry> SqliteStore::Entries() const {
  return cache_.Entries();
}

bool SqliteStore::Batch(const std::function<void()>& writes) {
  if (batchDepth_ > 0) {  // an inner batch is part of the outer one
    ++batchDepth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{batchDepth_};
    writes();
    return true;
  }
  MemoryStore before = cache_;
  auto rollBack = [&] {
    if (!sqlite3_get_autocommit(db_->handle()))
      sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    cache_ = std::move(before);
  };
  if (!db_->Exec("BEGIN IMMEDIATE")) {
    // The writes still happen, one by one as outside a batch: the game's reads must see them,
    // and each may yet be stored.
    Log::Error("prefs: cannot start a transaction in " + path_.string() + ": " + db_->cause() +
               "; the change is saved key by key");
    writes();
    return false;
  }
  batchDepth_ = 1;
  batchFailed_ = false;
  try {
    writes();
  } catch (...) {
    batchDepth_ = 0;
    rollBack();
    throw;
  }
  batchDepth_ = 0;
  if (batchFailed_ || !db_->Exec("COMMIT")) {
    Log::Error("prefs: a change of several keys in " + path_.string() + " was not saved: " + db_->cause());
    rollBack();
    return false;
  }
  if (onCommitted) onCommitted();
  return true;
}

}  // namespace engine
