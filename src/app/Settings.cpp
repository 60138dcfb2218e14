#include "app/Settings.h"

#include <toml++/toml.h>

#include <fstream>
#include <sstream>

namespace app {

std::variant<Settings, std::string> LoadSettings(const std::filesystem::path& file) {
  Settings s;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return s;
  toml::table table;
  try {
    table = toml::parse_file(file.string());
  } catch (const toml::parse_error& e) {
    std::ostringstream msg;
    msg << file.string() << ":" << e.source().begin.line << ": " << e.description();
    return msg.str();
  }
  for (auto& [key, node] : table) {
    auto where = [&] { return file.string() + ":" + std::to_string(node.source().begin.line) + ": "; };
    if (key == "store_page_url") {
      auto v = node.value<std::string>();
      if (!v || v->empty()) return where() + "store_page_url must be a non-empty string";
      s.storePageUrl = *v;
    } else {
      return where() + "unknown setting \"" + std::string(key.str()) + "\"";
    }
  }
  return s;
}

}  // namespace app
