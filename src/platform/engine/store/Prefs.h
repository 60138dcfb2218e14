#pragma once
// What game code calls to reach the engine's key-value store.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
};

}  // namespace engine
