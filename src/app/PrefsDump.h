#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

namespace app {

// The store as one JSON object: keys sorted, integers as numbers, strings as strings.
std::string PrefsToJson(const engine::KeyValueStore& store);

}  // namespace app
