#pragma once
// Reads the rows of the profile's `prefs` table into memory, one row at a time, so one bad row
// costs that row only. A row is used when its key is text, its type is 0 (integer) or 1 (string)
// and its value is a 32-bit integer or a string to match; any other row is skipped with a log
// line naming its key and what it holds, and stays in the file untouched.
//
// Reads are bounded, so a hostile or damaged profile cannot take the machine's memory: a string
// value longer than `Limits::valueBytes` is a bad row (its length is known without reading it),
// and past `Limits::rows` rows or `Limits::totalBytes` of strings the rest are left unread (one
// log line says how many).

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/backends/sqlite/SqliteDb.h"
#include "platform/engine/store/MemoryStore.h"

namespace engine {

class PrefsRowReader {
 public:
  struct Limits {
    std::size_t valueBytes = 64 * 1024;
    std::int64_t rows = 100'000;
    std::size_t totalBytes = 32 * 1024 * 1024;
    // A value over `valueBytes` is read cut to that length with "...(N bytes)" after it, instead
    // of being skipped: for a report.
    bool cutLongValues = false;
  };
  struct Result {
    Limits limits;
    MemoryStore values;
    // When set, each row read is given here, in the order of the scan, instead of kept in
    // `values`: a report that writes rows out as they come holds one at a time.
    std::function<void(std::string key, KeyValueStore::Value value)> onRow;
    std::size_t textBytes = 0;
    std::int64_t unread = 0;                        // rows past the row or byte limit
    std::set<std::string, std::less<>> unreadable;  // keys of the rows skipped
    int used = 0;                                   // rows read into `values`
    int skipped = 0;                                // rows read but not usable
    bool complete = true;
    // A read stopped or a value skipped because the disk failed a call, not because of what the
    // file holds: what was read is then not the profile's whole content.
    bool diskFailed = false;
    std::string cause;  // why the scan stopped early, when it did
  };

  // Reads every row. Stops at the first damaged page (`complete` false, `cause` set).
  static void ReadAll(SqliteDb& db, Result& out);
  // Reads every row as ReadAll does, in the order of their keys (bytewise, as std::string orders
  // them), rows of one key in the order they were stored.
  static void ReadByKey(SqliteDb& db, Result& out);
  // Reads what a damaged file still gives: from the first row forwards and, when a damaged page
  // stops that, from the last row backwards to the damage.
  static void Salvage(SqliteDb& db, Result& out);
  // How many rows the table says it holds, or -1 when it cannot tell.
  static std::int64_t CountRows(SqliteDb& db);

 private:
  class Scanner;
  static void ReadInOrder(SqliteDb& db, Result& out, const char* order);
  static void NoteUnread(const Result& out);
};

}  // namespace engine
