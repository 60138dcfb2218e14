#pragma once
// Settings read from settings.toml in the data folder, when it is there.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Settings {
  // The game's store page, opened by the rate and more-games buttons: an https: or http: address.
  std::string storePageUrl = "https://store.example.com/apps/nitro-circuit";
};

// Reads the file; an absent file gives the defaults. The file must be a regular file of at most
// 16 MB. An error names the file, line and key.
std::variant<Settings, std::string> LoadSettings(const std::filesystem::path& file);
// The same for text already read; `name` is the file name that errors show.
std::variant<Settings, std::string> ParseSettings(const std::string& text, const std::string& name);

}  // namespace app
