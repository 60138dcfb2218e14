#pragma once
// Settings read from settings.toml in the data folder, when it is there.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "services/AdSettings.h"

namespace app {

struct Settings {
  // The game's store page, opened by the rate and more-games buttons: an https: or http: address.
  std::string storePageUrl = "https://store.example.com/apps/nitro-circuit";
  // The advertising application and ad unit ids for each platform, and the targeting keyword.
  game::AdSettings ads;
  // The local ad network: how long a load takes, and the share of loads that find no ad (0 to 1).
  float adLoadSeconds = 1.f;
  float adFailureShare = 0.f;
  // The local ad network's frequency cap: at most one interstitial per `adMinIntervalSeconds` of
  // play and none in the first `adFirstAfterSeconds` (0 turns either off).
  float adMinIntervalSeconds = 120.f;
  float adFirstAfterSeconds = 60.f;
  // Where the screenshot tool writes; a relative folder is taken inside the data folder.
  std::string screenshotFolder = "screenshots";
  // The share of the window's pixels the 3D scene is drawn at (1, 0.85, 0.7 or 0.5; the HUD is
  // always full size), or automatic ("auto"): lowered while frames miss their budget.
  float renderScale = 1.f;
  bool renderScaleAuto = false;
};

// Reads the file; an absent file gives the defaults. The file must be a regular file of at most
// 16 MB. An error names the file, line and key.
std::variant<Settings, std::string> LoadSettings(const std::filesystem::path& file);
// The same for text already read; `name` is the file name that errors show.
std::variant<Settings, std::string> ParseSettings(const std::string& text, const std::string& name);

}  // namespace app
