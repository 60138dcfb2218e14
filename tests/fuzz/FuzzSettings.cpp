// The settings reader on arbitrary text: it answers settings or an error naming a line, and never
// lets an exception out.

#include <cctype>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto result = app::ParseSettings(std::string(reinterpret_cast<const char*>(data), size), "settings.toml");
  if (const auto* s = std::get_if<app::Settings>(&result)) {
    // Whatever was accepted is a web address.
    std::string scheme = s->storePageUrl.substr(0, s->storePageUrl.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") std::abort();
  } else if (std::get<std::string>(result).rfind("settings.toml:", 0) != 0) {
    std::abort();  // every error names the file and line
  }
  return 0;
}
