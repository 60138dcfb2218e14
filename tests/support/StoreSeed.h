#pragma once
// A profile as a player's device might hold it at launch: keys with integer or string values,
// written into a store before the game reads it.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/store/KeyValueStore.h"

namespace testing_support {

using Seed = std::vector<std::pair<std::string, engine::KeyValueStore::Value>>;

inline void SeedStore(engine::KeyValueStore& store, const Seed& seed) {
  for (const auto& [key, value] : seed) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      store.SetInt(key, *i);
    else
      store.SetString(key, std::get<std::string>(value));
  }
}

}  // namespace testing_support
