#include "platform/backends/sqlite/SqliteStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/backends/sqlite/PrefsRowReader.h"
#include "platform/backends/sqlite/ProfileRecovery.h"
#include "platform/backends/sqlite/SqliteDb.h"
#include "platform/engine/core/FileInFolder.h"
#include "platform/engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct SqliteStore::Statements {
  Statement update, insert, remove;
};

namespace {

constexpr int kInt = 0;
constexpr int kText = 1;
// A change made during play waits this long at most for another process's lock; opening, before
// the first frame, may wait longer.
constexpr std::chrono::milliseconds kChangeWait{250};
constexpr std::chrono::milliseconds kOpenWait{2000};

struct Opened {
  std::unique_ptr<SqliteDb> db = std::make_unique<SqliteDb>();
  PrefsRowReader::Result rows;
  std::unique_ptr<SqliteStore::Statements> statements;
};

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

// What the system says about the place before SQLite is asked, so each refusal names its true
// cause: a folder the game may not write in, a profile that is a symbolic link to nothing, a
// journal (-wal, -shm) that is no file or not the game's to write. None of these is the
// profile's damage. Empty when the place looks usable.
std::string PlaceProblem(const fs::path& path) {
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    return "cannot reach the folder " + folder.string() + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "no permission to write in the folder " + folder.string() + " (" + std::strerror(errno) + ")";
  if (std::string problem = FileInFolderProblem(path, folder); !problem.empty()) return problem;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0)
    return path.string() + " is a symbolic link to nothing (" + std::strerror(errno) + ")";
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = profile_files::WithSuffix(path, suffix);
    if (::lstat(side.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode)) return "cannot use the journal " + side.string() + ": it is not a regular file";
    if (::access(side.c_str(), R_OK | W_OK) != 0)
      return "cannot use the journal " + side.string() + ": " + std::strerror(errno);
  }
  return {};
}

// Whether the file holds the `prefs` table. A failed step is a failed read (the fault and cause
// set on `db`), never "no table": a profile that could not be read is not an empty one.
bool HasPrefsTable(SqliteDb& db) {
  // Names are matched as SQLite matches them: without regard to case.
  Statement s(
      db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE"));
  if (!s) return false;
  int rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) db.Fail(rc);
  return false;
}

// Opens the file, checks every page, reads its rows and makes sure it can be written (in that
// order, so a file found unusable has not been written to). On failure `out.db` says whether the
// file is damaged or the place unusable, and stays open for a salvage.
bool TryOpen(const fs::path& path, Opened& out) {
  SqliteDb& db = *out.db;
  if (!db.Open(path, true)) return false;
  db.AllowWaiting(kOpenWait);
  db.SayWhenWaiting("prefs: another program holds a lock on " + path.string() + "; waiting for it (" +
                    std::to_string(kOpenWait.count()) + " ms at most)");
  if (!PragmaAnswers(db, "PRAGMA integrity_check", "ok", SqliteDb::Fault::Damaged, "integrity check: "))
    return false;
  if (HasPrefsTable(db)) {
    PrefsRowReader::ReadAll(db, out.rows);
    if (out.rows.diskFailed) return db.Fail(SqliteDb::Fault::Unavailable, out.rows.cause);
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
  db.SayWhenWaiting({});  // a change during play waits a frame's worth, without a word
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
    : path_(std::move(path)), db_(std::move(db)), statements_(std::move(st)) {
  NoteJournal();
}
SqliteStore::~SqliteStore() = default;

namespace {

// A call the disk fails once (a read, a stat, a lock, a write) is not taken for damage and does
// not keep the game out: a failed open is tried again on a new connection, and only what the
// second attempt finds counts. A lock held elsewhere has already been waited for, so it is not.
bool OpenTryingAgain(const fs::path& path, Opened& out) {
  if (TryOpen(path, out)) return true;
  if ((out.db->code() & 0xff) == SQLITE_BUSY) return false;
  std::string firstCause = out.db->cause();
  out = Opened{};  // the failed connection is closed before the next one opens
  bool opened = TryOpen(path, out);
  Log::Error("prefs: reading " + path.string() + " failed (" + firstCause +
             "); read it again: " + (opened ? std::string("it is sound") : out.db->cause()));
  return opened;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
  std::string error;
  std::optional<fs::path> movedEarlier;
  if (!profile_files::FinishEarlierRecovery(path, movedEarlier, error)) {
    Log::Error("prefs: cannot finish the recovery of " + path.string() + ": " + error +
               " (the rows carried from it wait in " + profile_files::Recovered(path).string() + ")");
    return nullptr;
  }
  if (std::string problem = PlaceProblem(path); !problem.empty()) {
    Log::Error("prefs: cannot use " + path.string() + ": " + problem + "; the file is left as it is");
    return nullptr;
  }
  if (auto aside = profile_files::SetDamagedJournalAside(path, error)) {
    Log::Error("prefs: the journal of " + path.string() + " is damaged (its header does not check); the " +
               "changes in it are lost; it is kept as " + aside->string());
  } else if (!error.empty()) {
    Log::Error("prefs: the journal of " + path.string() + " is damaged and " + error +
               "; the file is left as it is");
    return nullptr;
  }
  Opened first;
  if (OpenTryingAgain(path, first)) {
    std::unique_ptr<SqliteStore> store(
        new SqliteStore(path, std::move(first.db), std::move(first.statements)));
    store->cache_ = std::move(first.rows.values);
    store->unreadable_ = std::move(first.rows.unreadable);
    store->movedAside_ = movedEarlier;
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
  if (saved.diskFailed) {
    // Rows that the disk would not give now are not lost rows: the next start reads again.
    Log::Error("prefs: " + path.string() + " is damaged (" + cause + ") and reading its rows failed (" +
               saved.cause + "); the file is left as it is");
    return nullptr;
  }

  std::optional<fs::path> moved = Recover(path, saved.values, cause, error);
  if (!moved) return nullptr;
  Opened reopened;
  if (!OpenTryingAgain(path, reopened)) {
    Log::Error("prefs: cannot open the recovered " + path.string() + ": " + reopened.db->cause() +
               " (the damaged file is kept as " + moved->string() + ")");
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(
      new SqliteStore(path, std::move(reopened.db), std::move(reopened.statements)));
  store->cache_ = std::move(reopened.rows.values);
  store->unreadable_ = std::move(reopened.rows.unreadable);
  store->movedAside_ = moved;
  Log::Error("prefs: " + path.string() + " cannot be used (" + cause + "); moved it aside to " +
             moved->string() +
             " and started a new store with what could be read: " + SalvageNote(saved, total));
  return store;
}

// The steps of ProfileRecovery.h: a whole, durable copy of the carried rows exists under its own
// name before the damaged file is moved, and only then takes the profile's name.
std::optional<fs::path> SqliteStore::Recover(const fs::path& path, const MemoryStore& rows,
                                             const std::string& cause, std::string& error) {
  fs::path unfinished = profile_files::Unfinished(path), recovered = profile_files::Recovered(path);
  bool copied = profile_files::RemoveWithJournals(unfinished, error) && WriteCopy(unfinished, rows, error) &&
                profile_files::MakeDurable(unfinished, error) &&
                profile_files::PutInPlace(unfinished, recovered, error);
  if (!copied) {
    std::string ignored;
    profile_files::RemoveWithJournals(unfinished, ignored);
    Log::Error("prefs: " + path.string() + " is damaged (" + cause + ") and its rows cannot be copied (" +
               error + "); the file is left as it is");
    return std::nullopt;
  }
  bool untouched = true;
  std::optional<fs::path> moved = profile_files::MoveAside(path, error, &untouched);
  if (!moved) {
    // The copy goes only while the damaged file is still in place to be read again; once any of
    // it has moved (a rename done, its flush failed), the copy is the good one and stays for the
    // next start to finish with.
    std::string ignored;
    bool inPlace = untouched;
    if (inPlace) profile_files::RemoveWithJournals(recovered, ignored);
    Log::Error("prefs: " + path.string() + " is damaged (" + cause + ") and cannot be moved aside (" + error +
               (inPlace
                    ? "); the file is left as it is"
                    : "); the rows carried from it wait in " + recovered.string() + " for the next start"));
    return std::nullopt;
  }
  if (!profile_files::PutInPlace(recovered, path, error)) {
    Log::Error("prefs: cannot put the recovered profile in place: " + error +
               " (the next start tries again)");
    return std::nullopt;
  }
  return moved;
}

// A new store at `copy` holding `rows`, closed with no journal beside it.
bool SqliteStore::WriteCopy(const fs::path& copy, const MemoryStore& rows, std::string& error) {
  Opened fresh;
  if (!TryOpen(copy, fresh)) {
    error = fresh.db->cause();
    return false;
  }
  SqliteStore store(copy, std::move(fresh.db), std::move(fresh.statements));
  if (!store.CarryOver(rows) || !store.db_->Exec("PRAGMA journal_mode=DELETE")) {
    error = store.db_->cause();
    return false;
  }
  return true;
}

namespace {

bool ReadOnlyRows(const fs::path& path, bool immutable, PrefsRowReader::Result& rows, std::string& error) {
  SqliteDb db;
  bool ok = db.OpenToRead(path, immutable);
  if (ok && HasPrefsTable(db)) {
    PrefsRowReader::ReadByKey(db, rows);
    ok = rows.complete || db.Fail(SqliteDb::Fault::Damaged, rows.cause);
  } else if (ok && db.fault() != SqliteDb::Fault::None) {
    ok = false;
  }
  if (!ok) error = "cannot read " + path.string() + ": " + db.cause();
  return ok;
}

}  // namespace

namespace {

// The file a report reads: the profile, or the rows a recovery left waiting for the next start
// (which that start puts in the profile's place). Empty with `error` when it is not a regular file
// of the folder; `missing` when there is nothing to read.
fs::path ReportSource(const fs::path& path, bool& missing, std::string& error) {
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::path source = path, resolved;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(profile_files::Recovered(path), ec))) {
    source = profile_files::Recovered(path);
    Log::Error("prefs: a recovery of " + path.string() + " waits in " + source.string() +
               " (the next start puts it in place); these are its rows");
  }
  if (std::string problem = FileInFolderProblem(source, folder, &resolved); !problem.empty()) {
    error = "cannot read " + source.string() + ": " + problem;
    return {};
  }
  auto status = fs::status(resolved, ec);
  missing = status.type() == fs::file_type::not_found;
  if (ec && !missing) {
    error = "cannot read " + source.string() + ": " + ec.message();
    return {};
  }
  return resolved;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

bool SqliteStore::ReadEach(const fs::path& path, const std::function<void(const Entry&)>& row,
                           std::string& error) {
  bool missing = false;
  fs::path source = ReportSource(path, missing, error);
  if (source.empty()) return false;
  if (missing) return true;
  // A profile with no journal beside it (no copy of the game has it open, none was cut short)
  // is read as it lies, so the report makes no -wal or -shm. One with both reads them; one with
  // a -wal alone cannot be read through it without making the -shm, so it is read as it lies and
  // the log says that the journal's changes are not shown.
  bool wal = Exists(profile_files::WithSuffix(source, "-wal"));
  bool shm = Exists(profile_files::WithSuffix(source, "-shm"));
  if (wal && !shm)
    Log::Error("prefs: " + source.string() +
               "-wal has no -shm beside it; the report shows the file without it");
  // The rows come sorted, so a key's last row is known when the next key comes.
  std::optional<Entry> held;
  bool given = false;
  auto attempt = [&](bool immutable, std::string& cause) {
    held.reset();
    PrefsRowReader::Result rows;
    rows.limits = {1024 * 1024, std::numeric_limits<std::int64_t>::max(),
                   std::numeric_limits<std::size_t>::max(), true};
    rows.onRow = [&](std::string key, Value value) {
      if (held && held->key == key) {
        held->value = std::move(value);
        return;
      }
      if (held) {
        row(*held);
        given = true;
      }
      held = Entry{std::move(key), std::move(value)};
    };
    return ReadOnlyRows(source, immutable, rows, cause);
  };
  // A folder where not even the journal's shared memory can be made is read as the file lies.
  // That shows before the first row, so no row is given twice.
  bool throughJournal = wal && shm;
  bool ok = attempt(!throughJournal, error);
  std::string second;
  if (!ok && throughJournal && !given && attempt(true, second)) {
    ok = true;
    error.clear();
  }
  if (ok && held) row(*held);
  return ok;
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
  if (written && batchDepth_ == 0) Committed();
  return written;
}

void SqliteStore::Committed() {
  KeepJournal();
  if (onCommitted) onCommitted();
}

namespace {

std::optional<std::pair<std::uint64_t, std::uint64_t>> FileId(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return std::nullopt;
  return std::make_pair(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino));
}

}  // namespace

void SqliteStore::NoteJournal() {
  journal_ = FileId(profile_files::WithSuffix(path_, "-wal"));
}

// A journal deleted or replaced while the game runs (by hand, by a cleaning tool) would take the
// changes written since into it with it at the next crash, without a word. The change just made
// is in the journal this connection still holds open: it is folded into the profile now, and a
// new connection starts a new journal.
void SqliteStore::KeepJournal() {
  if (!journal_ || FileId(profile_files::WithSuffix(path_, "-wal")) == journal_) return;
  std::string wal = profile_files::WithSuffix(path_, "-wal").string();
  bool folded = db_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  Log::Error("prefs: the journal " + wal + " was deleted or replaced while the game ran; " +
             (folded ? "the saved changes are written into " + path_.string() + " and a new journal started"
                     : "the changes since the last start may be lost: " + db_->cause()));
  Opened fresh;
  if (!folded || !TryOpen(path_, fresh)) {
    journal_.reset();  // said once
    return;
  }
  db_ = std::move(fresh.db);
  statements_ = std::move(fresh.statements);
  NoteJournal();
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
  Value v = value;
  Put(key, &v);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Value v = std::string(value);
  Put(key, &v);
}

// Outside a batch the value in memory changes only when the file took it, so what the game reads
// is what the next start finds. Inside one it changes at once (the batch's later steps read it),
// and the value before is kept to put back when the batch is not saved.
void SqliteStore::Put(std::string_view key, const Value* value) {
  if (batchDepth_ == 0) {
    db_->AllowWaiting(kChangeWait);
    if (!Write(key, value)) return;
  } else {
    // After a failed write the transaction may already be rolled back by SQLite (a full disk, an
    // I/O error): a later write would then be saved on its own, so none is tried.
    undo_.push_back({std::string(key), cache_.Get(key)});
    if (!batchFailed_) Write(key, value);
  }
  if (!value)
    cache_.DeleteKey(key);
  else if (const auto* i = std::get_if<std::int32_t>(value))
    cache_.SetInt(key, *i);
  else
    cache_.SetString(key, std::get<std::string>(*value));
}

void SqliteStore::Undo() {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (!it->second)
      cache_.DeleteKey(it->first);
    else if (const auto* i = std::get_if<std::int32_t>(&*it->second))
      cache_.SetInt(it->first, *i);
    else
      cache_.SetString(it->first, std::get<std::string>(*it->second));
  }
  undo_.clear();
}

bool SqliteStore::HasKey(std::string_view key) const {
  return cache_.HasKey(key);
}

bool SqliteStore::HoldsUnreadable(std::string_view key) const {
  return !cache_.HasKey(key) && unreadable_.find(key) != unreadable_.end();
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (!cache_.HasKey(key)) return;
  Put(key, nullptr);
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
  auto rollBack = [&] {
    if (!sqlite3_get_autocommit(db_->handle()))
      sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    Undo();
  };
  db_->AllowWaiting(kChangeWait);
  // A batch that cannot begin is never split into single writes: its writes still run, on the
  // values in memory only (so what it reads, it reads), and are then undone.
  bool begun = db_->Exec("BEGIN IMMEDIATE");
  undo_.clear();
  batchDepth_ = 1;
  batchFailed_ = !begun;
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
  undo_.clear();
  Committed();
  return true;
}

}  // namespace engine
