#include "platform/backends/sqlite/PrefsRowReader.h"

#include <cstdio>
#include <limits>

#include "platform/engine/core/Log.h"

namespace engine {

namespace {

constexpr int kInt = 0;
constexpr int kText = 1;
constexpr std::size_t kShownChars = 60;

std::string Text(sqlite3_stmt* s, int column) {
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

// A stored value as a log line shows it: numbers as written, text quoted and shortened.
std::string Describe(sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(s, column));
    case SQLITE_FLOAT: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.15g", sqlite3_column_double(s, column));
      return buf;
    }
    case SQLITE_TEXT: {
      std::string t = Text(s, column);
      bool cut = t.size() > kShownChars;
      if (cut) t.resize(kShownChars);
      std::string shown = "\"";
      shown.append(t);
      shown.append(cut ? "...\"" : "\"");
      return shown;
    }
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(s, column)) + " bytes";
    default:
      return "NULL";
  }
}

void Skip(const std::string& what) {
  Log::Info("prefs: skipping " + what + "; it reads as the default until the game saves it again");
}

}  // namespace

void PrefsRowReader::AddRow(sqlite3_stmt* s, int first, Result& out) {
  if (sqlite3_column_type(s, first) != SQLITE_TEXT) {
    ++out.skipped;
    Log::Info("prefs: skipping a row whose key is " + Describe(s, first));
    return;
  }
  std::string key = Text(s, first);
  bool isIntRow =
      sqlite3_column_type(s, first + 1) == SQLITE_INTEGER && sqlite3_column_int64(s, first + 1) == kInt;
  bool isTextRow =
      sqlite3_column_type(s, first + 1) == SQLITE_INTEGER && sqlite3_column_int64(s, first + 1) == kText;
  int valueType = sqlite3_column_type(s, first + 2);
  if (isIntRow && valueType == SQLITE_INTEGER) {
    std::int64_t v = sqlite3_column_int64(s, first + 2);
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
      out.values.SetInt(key, static_cast<std::int32_t>(v));
      ++out.used;
      return;
    }
  } else if (isTextRow && valueType == SQLITE_TEXT) {
    out.values.SetString(key, Text(s, first + 2));
    ++out.used;
    return;
  }
  ++out.skipped;
  if (!isIntRow && !isTextRow)
    Skip(key + " (its type is " + Describe(s, first + 1) + ", not 0 or 1)");
  else
    Skip(key + " = " + Describe(s, first + 2) + " (not " +
         (isIntRow ? "a whole number from -2147483648 to 2147483647" : "a string") + ")");
}

bool PrefsRowReader::Scan(SqliteDb& db, const char* sql, Result& out, std::set<std::int64_t>* seen) {
  Statement s(db.Prepare(sql));
  if (!s) return false;
  int rc;
  int first = seen ? 1 : 0;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    if (seen && !seen->insert(sqlite3_column_int64(s.get(), 0)).second) return true;  // met the forward scan
    AddRow(s.get(), first, out);
  }
  return rc == SQLITE_DONE || db.Fail(rc);
}

void PrefsRowReader::ReadAll(SqliteDb& db, Result& out) {
  if (!Scan(db, "SELECT key, type, value FROM prefs", out, nullptr)) {
    out.complete = false;
    out.cause = db.cause();
  }
}

void PrefsRowReader::Salvage(SqliteDb& db, Result& out) {
  std::set<std::int64_t> seen;
  if (Scan(db, "SELECT rowid, key, type, value FROM prefs ORDER BY rowid", out, &seen)) return;
  out.complete = false;
  out.cause = db.cause();
  Scan(db, "SELECT rowid, key, type, value FROM prefs ORDER BY rowid DESC", out, &seen);
}

std::int64_t PrefsRowReader::CountRows(SqliteDb& db) {
  Statement s(db.Prepare("SELECT count(*) FROM prefs"));
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(s.get(), 0);
}

}  // namespace engine
