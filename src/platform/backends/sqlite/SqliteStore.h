#pragma once
// The key-value store on an SQLite file. Each write is its own committed transaction (WAL journal,
// synchronous=FULL), so a value written survives a crash or a power cut. Reads come from a copy
// kept in memory, loaded when the file is opened.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/store/KeyValueStore.h"

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store at `path`. A file that cannot be opened or fails its integrity
  // check is reported with its path on standard error and moved aside to a name with a timestamp;
  // a new store is started in its place. Returns none only when no store can be made at all.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
  ~SqliteStore() override;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::vector<Entry> Entries() const override;

  const std::filesystem::path& path() const { return path_; }
  // Where a broken file was moved when this store was opened, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  struct Db;  // the open database and its prepared statements

 private:
  SqliteStore(std::filesystem::path path, std::unique_ptr<Db> db);
  void Write(std::string_view key, const Value& value);

  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  std::map<std::string, Value, std::less<>> values_;
  std::optional<std::filesystem::path> movedAside_;
};

}  // namespace engine
