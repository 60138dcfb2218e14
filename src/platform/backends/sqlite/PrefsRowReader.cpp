/*
 * Scans the table with one SELECT, sorts each row into used or skipped, and adds the outcome to a
 * shared Result that also holds the limits. Integers come straight from the statement, while
 * strings are fetched by rowid through a blob handle that is kept open from row to row. A failed
 * scan marks the result incomplete; Salvage then runs the same scanner backwards, with a set of
 * rowids already met so that the two passes do not overlap.
 */
#include "platform/backends/sqlite/PrefsRowReader.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/engine/core/Log.h"

namespace engine {

namespace {

constexpr int kInt = 0;
constexpr int kText = 1;
constexpr std::size_t kShownChars = 60;

std::string Text(sqlite3_stmt* s, int column) {
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  // The text is asked for before its size, so the byte count is that of the UTF-8 form. Passing
  // the length keeps embedded zero bytes, and a NULL column gives an empty string.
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

// One pass over the rows. The query names the rowid and leaves string values out (NULL), so a
// long value is measured through an incremental blob handle before a byte of it is read.
class PrefsRowReader::Scanner {
 public:
  Scanner(SqliteDb& db, Result& out) : db_(db), out_(out) {}
  ~Scanner() {
    if (blob_) sqlite3_blob_close(blob_);
  }

  // Returns true at the end of the table or at a rowid already in `seen`, and false when preparing
  // or stepping fails. A row whose value cannot be read does not end the scan.
  bool Run(const char* order, std::set<std::int64_t>* seen) {
    std::string sql = std::string(kColumns) + order;
    Statement s(db_.Prepare(sql.c_str()));
    if (!s) return Failed(db_.code());
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      // The rowid is noted before the limit check, so a row left unread going forwards is not
      // counted again going backwards. If the forward pass gave rows 1 to 4 of 10, the backward
      // pass takes 10, 9, 8 and so on, and stops at the damage or at row 4.
      if (seen && !seen->insert(sqlite3_column_int64(s.get(), 0)).second)
        return true;  // met the forward scan
      // Past a limit the scan keeps stepping without reading values, because the log line needs
      // the number of rows left.
      if (Full()) {
        ++out_.unread;
        continue;
      }
      AddRow(s.get());
    }
    return rc == SQLITE_DONE || Failed(rc);
  }

 private:
  // A call the disk failed (an I/O error, a lock) is not the file's damage: the reader says so,
  // so that no row is taken for lost, nor a profile for damaged, because of it.
  bool Failed(int rc) {
    db_.Fail(rc);
    if (db_.fault() == SqliteDb::Fault::Unavailable && !out_.diskFailed) {
      out_.diskFailed = true;
      out_.cause = db_.cause();
    }
    return false;
  }

  // AddRow reads these columns by position: 0 rowid, 1 key, 2 type, 3 the value's storage class, 4
  // the value or NULL for text. A change of order here must be made there too.
  static constexpr const char* kColumns =
      "SELECT rowid, key, type, typeof(value), CASE WHEN typeof(value) = 'text' THEN NULL ELSE value END "
      "FROM prefs";

  bool Full() const {
    // Skipped rows count towards the row limit as well. The byte limit is tested before a row is
    // read, so the last string may carry the total past it by about one `valueBytes`.
    return out_.used + out_.skipped >= out_.limits.rows || out_.textBytes >= out_.limits.totalBytes;
  }

  // Points the blob handle at the row's value; a handle that failed is closed, not reused.
  int Seek(std::int64_t rowid) {
    // An open handle is moved to the new row, which is cheaper than opening one for each string.
    int rc = blob_ ? sqlite3_blob_reopen(blob_, rowid)
                   : sqlite3_blob_open(db_.handle(), "main", "prefs", "value", rowid, 0, &blob_);
    if (rc != SQLITE_OK && blob_) {
      sqlite3_blob_close(blob_);
      blob_ = nullptr;
    }
    return rc;
  }

  // The string value of the row, at most `limits.valueBytes` of it; its whole length in `bytes`.
  bool ReadText(std::int64_t rowid, std::string& text, std::size_t& bytes) {
    if (int rc = Seek(rowid); rc != SQLITE_OK) return Failed(rc);
    bytes = static_cast<std::size_t>(sqlite3_blob_bytes(blob_));
    std::size_t n = std::min(bytes, out_.limits.valueBytes);
    // Success with `text` left empty: `bytes` tells AddText that the value is too long, and it
    // skips the row by the same test.
    if (bytes > n && !out_.limits.cutLongValues) return true;
    text.resize(n);
    int rc = sqlite3_blob_read(blob_, text.data(), static_cast<int>(n), 0);
    return rc == SQLITE_OK || Failed(rc);
  }

  void AddRow(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) {
      ++out_.skipped;
      Log::Info("prefs: skipping a row whose key is " + Describe(s, 1));
      return;
    }
    std::string key = Text(s, 1);
    // The storage class is tested as well as the number, since SQLite converts on request: a NULL
    // type would read as 0 and pass for an integer row.
    bool isInt = sqlite3_column_type(s, 2) == SQLITE_INTEGER && sqlite3_column_int64(s, 2) == kInt;
    bool isText = sqlite3_column_type(s, 2) == SQLITE_INTEGER && sqlite3_column_int64(s, 2) == kText;
    bool valueIsText = std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))) == "text";
    if (isText && valueIsText) return AddText(key, sqlite3_column_int64(s, 0));
    if (isInt && sqlite3_column_type(s, 4) == SQLITE_INTEGER) {
      std::int64_t v = sqlite3_column_int64(s, 4);
      // The table can hold 64-bit integers but the store takes 32. A value of 2147483648 fails
      // here and falls through to the skip below instead of being truncated.
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        Use(std::move(key), static_cast<std::int32_t>(v));
        return;
      }
    }
    ++out_.skipped;
    out_.unreadable.insert(key);
    // An unknown type is reported by itself; otherwise the value is shown against what its type
    // calls for. A row of type 1 holding the integer 5 logs "key = 5 (not a string)".
    if (!isInt && !isText)
      Skip(key + " (its type is " + Describe(s, 2) + ", not 0 or 1)");
    else
      Skip(key + " = " + (valueIsText ? Quoted(sqlite3_column_int64(s, 0)) : Describe(s, 4)) + " (not " +
           (isInt ? "a whole number from -2147483648 to 2147483647" : "a string") + ")");
  }

  // The start of a string value as a log line shows it, read without the rest.
  std::string Quoted(std::int64_t rowid) {
    // A failure here only makes the log line less exact. The row is already counted as skipped, so
    // the error is not recorded in the result.
    if (Seek(rowid) != SQLITE_OK) return "a string";
    std::size_t bytes = static_cast<std::size_t>(sqlite3_blob_bytes(blob_));
    std::string text(std::min(bytes, kShownChars), '\0');
    if (sqlite3_blob_read(blob_, text.data(), static_cast<int>(text.size()), 0) != SQLITE_OK)
      return "a string";
    return "\"" + text + (bytes > kShownChars ? "...\"" : "\"");
  }

  void AddText(const std::string& key, std::int64_t rowid) {
    std::string text;
    std::size_t bytes = 0;
    if (!ReadText(rowid, text, bytes)) {
      ++out_.skipped;
      out_.unreadable.insert(key);
      Skip(key + " (its value cannot be read: " + db_.cause() + ")");
      return;
    }
    if (bytes > out_.limits.valueBytes && !out_.limits.cutLongValues) {
      ++out_.skipped;
      out_.unreadable.insert(key);
      Skip(key + " (a string of " + std::to_string(bytes) + " bytes; at most " +
           std::to_string(out_.limits.valueBytes) + " are read)");
      return;
    }
    // True only for a value that was cut: 70000 bytes under a limit of 65536 become the first
    // 65536 bytes, an ellipsis and "(70000 bytes)". The added note counts in `textBytes`.
    if (bytes > text.size()) text += "\xe2\x80\xa6(" + std::to_string(bytes) + " bytes)";
    out_.textBytes += text.size();
    Use(key, std::move(text));
  }

  void Use(std::string key, KeyValueStore::Value value) {
    ++out_.used;
    // With a callback set, `values` stays empty, but `used` still counts the row, so the row limit
    // holds in both modes.
    if (out_.onRow) {
      out_.onRow(std::move(key), std::move(value));
    } else if (const auto* n = std::get_if<std::int32_t>(&value)) {
      out_.values.SetInt(key, *n);
    } else {
      out_.values.SetString(key, std::get<std::string>(value));
    }
  }

  SqliteDb& db_;
  Result& out_;
  sqlite3_blob* blob_ = nullptr;
};

void PrefsRowReader::ReadAll(SqliteDb& db, Result& out) {
  ReadInOrder(db, out, "");
}

void PrefsRowReader::ReadByKey(SqliteDb& db, Result& out) {
  // The rowid breaks ties between rows with equal keys, which keeps their order fixed.
  ReadInOrder(db, out, " ORDER BY key COLLATE BINARY, rowid");
}

void PrefsRowReader::ReadInOrder(SqliteDb& db, Result& out, const char* order) {
  Scanner scan(db, out);
  // Only a scan that stopped early clears `complete`; rows skipped one by one show in `skipped`
  // and `unreadable`.
  if (!scan.Run(order, nullptr)) {
    out.complete = false;
    out.cause = db.cause();
  }
  NoteUnread(out);
}

void PrefsRowReader::Salvage(SqliteDb& db, Result& out) {
  std::set<std::int64_t> seen;
  Scanner scan(db, out);
  if (!scan.Run(" ORDER BY rowid", &seen)) {
    out.complete = false;
    out.cause = db.cause();
    // The second pass shares the scanner and result, so limits and counts run on across both. Its
    // outcome needs no check, as `complete` is already false.
    scan.Run(" ORDER BY rowid DESC", &seen);
  }
  NoteUnread(out);
}

void PrefsRowReader::NoteUnread(const Result& out) {
  if (out.unread == 0) return;
  Log::Info("prefs: the profile holds more rows than are read (" + std::to_string(out.limits.rows) +
            " rows or " + std::to_string(out.limits.totalBytes) + " bytes of strings); " +
            std::to_string(out.unread) + " rows are left unread in the file");
}

std::int64_t PrefsRowReader::CountRows(SqliteDb& db) {
  Statement s(db.Prepare("SELECT count(*) FROM prefs"));
  // A failure gives -1, which keeps it apart from an empty table's 0.
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(s.get(), 0);
}

}  // namespace engine
