#include "app/PrefsDump.h"

#include <cstdio>

#include "platform/engine/store/KeyValueStore.h"

namespace app {

namespace {
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}
}  // namespace

std::string PrefsToJson(const engine::KeyValueStore& store) {
  auto entries = store.Entries();  // sorted by key
  if (entries.empty()) return "{}\n";
  std::string out = "{\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += "  " + JsonString(entries[i].key) + ": ";
    if (const auto* n = std::get_if<std::int32_t>(&entries[i].value))
      out += std::to_string(*n);
    else
      out += JsonString(std::get<std::string>(entries[i].value));
    out += i + 1 < entries.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

}  // namespace app
