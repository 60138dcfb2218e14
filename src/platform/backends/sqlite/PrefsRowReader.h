#pragma once
// Reads the rows of the profile's `prefs` table into memory, one row at a time, so one bad row
// costs that row only. A row is used when its key is text, its type is 0 (integer) or 1 (string)
// and its value is a 32-bit integer or a string to match; any other row is skipped with a log
// line naming its key and what it holds, and stays in the file untouched.

#include <cstdint>
#include <set>
#include <string>

#include "platform/backends/sqlite/SqliteDb.h"
#include "platform/engine/store/MemoryStore.h"

namespace engine {

class PrefsRowReader {
 public:
  struct Result {
    MemoryStore values;
    int used = 0;     // rows read into `values`
    int skipped = 0;  // rows read but not usable
    bool complete = true;
    std::string cause;  // why the scan stopped early, when it did
  };

  // Reads every row. Stops at the first damaged page (`complete` false, `cause` set).
  static void ReadAll(SqliteDb& db, Result& out);
  // Reads what a damaged file still gives: from the first row forwards and, when a damaged page
  // stops that, from the last row backwards to the damage.
  static void Salvage(SqliteDb& db, Result& out);
  // How many rows the table says it holds, or -1 when it cannot tell.
  static std::int64_t CountRows(SqliteDb& db);

 private:
  static bool Scan(SqliteDb& db, const char* sql, Result& out, std::set<std::int64_t>* seen);
  static void AddRow(sqlite3_stmt* s, int first, Result& out);
};

}  // namespace engine
