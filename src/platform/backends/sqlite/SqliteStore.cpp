#include "platform/backends/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace engine {

namespace fs = std::filesystem;

struct SqliteStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (handle) sqlite3_close(handle);
  }
};

namespace {

constexpr int kInt = 0;
constexpr int kText = 1;

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

std::string Timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Moves the file and its journal files aside; returns the new name of the main file.
fs::path MoveAside(const fs::path& path) {
  fs::path target = path;
  target += ".broken-" + Timestamp();
  for (int n = 1; fs::exists(target); ++n) {
    target = path;
    target += ".broken-" + Timestamp() + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = path;
    side += suffix;
    if (fs::exists(side)) {
      fs::path sideTarget = target;
      sideTarget += suffix;
      fs::rename(side, sideTarget, ec);
    }
  }
  return target;
}

}  // namespace

namespace {
struct Loaded {
  std::unique_ptr<SqliteStore::Db> db;
  std::map<std::string, KeyValueStore::Value, std::less<>> values;
};
}  // namespace

// Opens the file, checks it and reads every value; on failure says why in `error`.
static bool TryOpen(const fs::path& path, Loaded& out, std::string& error);

SqliteStore::SqliteStore(fs::path path, std::unique_ptr<Db> db)
    : path_(std::move(path)), db_(std::move(db)) {}
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
  Loaded loaded;
  std::string error;
  std::optional<fs::path> moved;
  if (!TryOpen(path, loaded, error)) {
    loaded = Loaded{};
    if (!fs::exists(path)) {
      std::fprintf(stderr, "prefs: cannot create %s: %s\n", path.c_str(), error.c_str());
      return nullptr;
    }
    moved = MoveAside(path);
    std::fprintf(stderr, "prefs: %s cannot be used (%s); moved it aside to %s and started a new store\n",
                 path.c_str(), error.c_str(), moved->c_str());
    if (!TryOpen(path, loaded, error)) {
      std::fprintf(stderr, "prefs: cannot create %s: %s\n", path.c_str(), error.c_str());
      return nullptr;
    }
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(loaded.db)));
  store->values_ = std::move(loaded.values);
  store->movedAside_ = moved;
  return store;
}

static bool TryOpen(const fs::path& path, Loaded& out, std::string& error) {
  auto db = std::make_unique<SqliteStore::Db>();
  if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    error = db->handle ? sqlite3_errmsg(db->handle) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db->handle, 2000);
  // The integrity check reads every page, so a damaged file is caught before it is trusted.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db->handle, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db->handle);
    return false;
  }
  int rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  if (rc != SQLITE_ROW) error = sqlite3_errmsg(db->handle);
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return false;
  if (verdict != "ok") {
    error = "integrity check: " + verdict;
    return false;
  }
  if (!Exec(db->handle, "PRAGMA journal_mode=WAL", error) ||
      !Exec(db->handle, "PRAGMA synchronous=FULL", error) ||
      !Exec(db->handle,
            "CREATE TABLE IF NOT EXISTS prefs ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " type INTEGER NOT NULL CHECK (type IN (0, 1)),"
            " value NOT NULL)",
            error))
    return false;

  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db->handle, "SELECT key, type, value FROM prefs", -1, &select, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db->handle);
    return false;
  }
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (sqlite3_column_int(select, 1) == kInt) {
      out.values.insert_or_assign(key, static_cast<std::int32_t>(sqlite3_column_int64(select, 2)));
    } else {
      const unsigned char* text = sqlite3_column_text(select, 2);
      out.values.insert_or_assign(key, std::string(text ? reinterpret_cast<const char*>(text) : ""));
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db->handle);
    return false;
  }
  if (sqlite3_prepare_v2(db->handle,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         -1, &db->upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db->handle, "DELETE FROM prefs WHERE key = ?1", -1, &db->remove, nullptr) !=
          SQLITE_OK) {
    error = sqlite3_errmsg(db->handle);
    return false;
  }
  out.db = std::move(db);
  return true;
}

void SqliteStore::Write(std::string_view key, const Value& value) {
  sqlite3_stmt* s = db_->upsert;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(s, 2, kInt);
    sqlite3_bind_int64(s, 3, *i);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kText);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(s) != SQLITE_DONE)
    std::fprintf(stderr, "prefs: writing %.*s to %s failed: %s\n", static_cast<int>(key.size()), key.data(),
                 path_.c_str(), sqlite3_errmsg(db_->handle));
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  Write(key, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  auto [it, _] = values_.insert_or_assign(std::string(key), std::string(value));
  Write(key, it->second);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SqliteStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  sqlite3_stmt* s = db_->remove;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_DONE)
    std::fprintf(stderr, "prefs: deleting a key from %s failed: %s\n", path_.c_str(),
                 sqlite3_errmsg(db_->handle));
  sqlite3_reset(s);
}

std::vector<KeyValueStore::Entry> SqliteStore::Entries() const {
  std::vector<Entry> out;
  for (auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

}  // namespace engine
