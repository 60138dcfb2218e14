#pragma once
// What game code calls to reach the engine's key-value store.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/store/KeyValueStore.h"

namespace engine {

class Prefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // The stored value of either type, or none when the key is absent.
  static std::optional<KeyValueStore::Value> Get(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // A row under `key` that the store could not read (see KeyValueStore::HoldsUnreadable).
  static bool HoldsUnreadable(std::string_view key);
  // Saves every write made inside `writes` together, so a change that spans keys (coins and the
  // owned list of a purchase) is never found half done after a crash:
  //   Prefs::Batch([&] { Prefs::SetInt("QP_Coins", c); Prefs::SetString("QP_CarsOwned", s); });
  // Batches may nest. False when the change could not be saved (it is then undone in the store).
  static bool Batch(const std::function<void()>& writes);
};

}  // namespace engine
