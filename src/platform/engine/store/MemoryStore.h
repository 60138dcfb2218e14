#pragma once
// A key-value store that lives in memory only: for tests and for runs that keep nothing.

#include <map>

#include "platform/engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore : public KeyValueStore {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  std::optional<Value> Get(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  std::vector<Entry> Entries() const override;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
