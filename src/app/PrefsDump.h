#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/store/KeyValueStore.h"

namespace app {

// Writes rows given in key order as one JSON object, a row at a time: integers as numbers,
// strings as strings, one row a line. `out` receives the text piece by piece.
class PrefsJsonWriter {
 public:
  explicit PrefsJsonWriter(std::function<void(std::string_view)> out) : out_(std::move(out)) {}
  void Row(const engine::KeyValueStore::Entry& entry);
  // Closes the object; "{}" when no row came.
  void End();

 private:
  std::function<void(std::string_view)> out_;
  bool any_ = false;
};

// The store as one JSON object: keys sorted, integers as numbers, strings as strings.
std::string PrefsToJson(const engine::KeyValueStore& store);

// `--dump-prefs`: the profile in `dataDir`, read only, written to `out` as PrefsToJson writes it,
// row by row as it is read, so a large profile costs the memory of one row. Empty when all of it
// was written; otherwise the cause (a profile that cannot be read, output that cannot be written,
// "interrupted" when `interrupted` answered true between rows).
std::string DumpPrefs(const std::filesystem::path& dataDir, std::FILE* out,
                      const std::function<bool()>& interrupted = {});

}  // namespace app
