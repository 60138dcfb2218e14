#pragma once
// The persistent key-value store of the player's profile: integers and strings by key. Every
// write is stored at once. Integer and string keys are kept apart: reading a key as the other
// type answers the caller's default.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<std::int32_t, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  virtual ~KeyValueStore() = default;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  // The stored value of either type, or none: for readers that check what they find.
  virtual std::optional<Value> Get(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // True when the store holds a row under `key` that could not be read (the wrong type, a number
  // outside 32 bits, too long): the key then reads as absent, but a reader may want to know that
  // something was saved there.
  virtual bool HoldsUnreadable(std::string_view key) const {
    (void)key;
    return false;
  }
  virtual void DeleteKey(std::string_view key) = 0;
  // Every entry, sorted by key.
  virtual std::vector<Entry> Entries() const = 0;
  // Runs `writes` as one change: a store on disk keeps all of its writes or none of them, even
  // when the game is killed in the middle. A batch inside a batch joins the outer one. Answers
  // false when the change could not be saved; the values then read as they were before it.
  // `writes` runs even then (on the values in memory, undone after), so what it reads it reads.
  virtual bool Batch(const std::function<void()>& writes) {
    writes();
    return true;
  }
};

}  // namespace engine
