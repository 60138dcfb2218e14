#pragma once
// Settings read from settings.toml in the data folder, when it is there.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Settings {
  // The game's store page, opened by the rate and more-games buttons.
  std::string storePageUrl = "https://store.example.com/apps/nitro-circuit";
};

// Reads the file; an absent file gives the defaults. An error names the file, line and key.
std::variant<Settings, std::string> LoadSettings(const std::filesystem::path& file);

}  // namespace app
