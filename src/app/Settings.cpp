/*
 * Turns TOML text into a Settings, or into a message that says where it went wrong. LoadSettings
 * first refuses a link out of the folder, then reads the file and passes its text to
 * ParseSettings, which starts from the defaults and overwrites a field for each key it accepts.
 * The first bad key ends the parse and the half-filled Settings is dropped, so the variant holds
 * either a complete result or an error string.
 */
#include "app/Settings.h"

#include "app/WebAddress.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/TextFile.h"
#include "platform/engine/core/FileInFolder.h"
#include "platform/engine/core/RenderScale.h"

namespace app {

namespace {

// The settings that hold one non-empty string, by key.
std::string* StringSetting(Settings& s, std::string_view key) {
  // The pointers reach into the caller's Settings, so the table is built on each call and a result
  // lasts no longer than `s`. A new plain string key needs just a row here, as ParseSettings
  // checks them all alike.
  const std::pair<std::string_view, std::string*> table[] = {
      {"ad_app_id_android", &s.ads.appIdAndroid},
      {"ad_app_id_ios", &s.ads.appIdIOS},
      {"ad_banner_android", &s.ads.bannerAndroid},
      {"ad_banner_ios", &s.ads.bannerIOS},
      {"ad_interstitial_android", &s.ads.interstitialAndroid},
      {"ad_interstitial_ios", &s.ads.interstitialIOS},
      {"ad_reward_android", &s.ads.rewardAndroid},
      {"ad_reward_ios", &s.ads.rewardIOS},
      {"ad_keyword", &s.ads.keyword},
      {"screenshot_folder", &s.screenshotFolder},
  };
  for (const auto& [name, field] : table)
    if (name == key) return field;
  return nullptr;
}

// `render_scale`: one of the scales the renderer offers, or "auto". Empty when it is valid.
std::string ReadRenderScale(const toml::node& node, Settings& s) {
  if (auto text = node.value<std::string>(); text && *text == "auto") {
    s.renderScaleAuto = true;
    return {};
  }
  auto v = node.value<double>();
  // A TOML 0.85 is a double and the step a float, about 2e-8 apart, so an exact comparison would
  // refuse it. The step itself is stored, not the number read.
  for (float step : engine::RenderScale::kSteps)
    if (v && std::fabs(*v - step) < 1e-4) {
      s.renderScale = step;
      s.renderScaleAuto = false;
      return {};
    }
  std::ostringstream list;
  for (float step : engine::RenderScale::kSteps) list << step << ", ";
  std::string text = list.str();
  text.replace(text.size() - 2, 2, " or ");  // "1, 0.85, 0.7, 0.5 or "
  return "render_scale must be " + text + "\"auto\"";
}

}  // namespace

std::variant<Settings, std::string> ParseSettings(const std::string& text, const std::string& name) {
  Settings s;
  toml::table table;
  try {
    table = toml::parse(text, name);
  } catch (const toml::parse_error& e) {
    std::ostringstream msg;
    msg << name << ":" << e.source().begin.line << ": " << e.description();
    return msg.str();
  }
  // toml++ keeps a table sorted by key, so with two bad keys the error reported is the first by
  // name, not by line.
  for (auto& [key, node] : table) {
    const int line = static_cast<int>(node.source().begin.line);
    auto where = [&] { return name + ":" + std::to_string(line) + ": "; };
    if (key == "store_page_url") {
      auto v = node.value<std::string>();
      if (!v || v->empty()) return where() + "store_page_url must be a non-empty string";
      if (!IsWebAddress(*v)) return where() + "store_page_url must be an https: or http: address";
      s.storePageUrl = *v;
    } else if (std::string* field = StringSetting(s, key.str())) {
      auto v = node.value<std::string>();
      if (!v || v->empty()) return where() + std::string(key.str()) + " must be a non-empty string";
      *field = *v;
    } else if (key == "ad_load_seconds" || key == "ad_failure_share") {
      // A whole number such as 5 also reads as a double; TOML's inf fails the upper bound.
      auto v = node.value<double>();
      bool share = key == "ad_failure_share";
      if (!v || !(*v >= 0 && *v <= (share ? 1.0 : 60.0)))  // NaN fails too
        return where() + std::string(key.str()) +
               (share ? " must be a number from 0 to 1" : " must be a number of seconds from 0 to 60");
      (share ? s.adFailureShare : s.adLoadSeconds) = static_cast<float>(*v);
    } else if (key == "ad_min_interval_s" || key == "ad_first_after_s") {
      auto v = node.value<double>();
      if (!v || !(*v >= 0 && *v <= 86400.0))
        return where() + std::string(key.str()) + " must be a number of seconds from 0 to 86400";
      (key == "ad_min_interval_s" ? s.adMinIntervalSeconds : s.adFirstAfterSeconds) = static_cast<float>(*v);
    } else if (key == "render_scale") {
      if (std::string error = ReadRenderScale(node, s); !error.empty()) return where() + error;
    } else {
      // Refused rather than skipped, so a misspelt key cannot quietly leave its default in force.
      return where() + "unknown setting \"" + std::string(key.str()) + "\"";
    }
  }
  return s;
}

std::variant<Settings, std::string> LoadSettings(const std::filesystem::path& file) {
  std::string text, error;
  // The settings are the data folder's: a link out of it is not followed.
  if (std::string problem = engine::FileInFolderProblem(file, file.parent_path()); !problem.empty())
    return problem;
  switch (TextFile::Read(file, text, error)) {
    case TextFile::Result::Missing:
      return Settings{};
    case TextFile::Result::Refused:
      return error;
    case TextFile::Result::Read:
      break;
  }
  // The path given becomes the prefix of each message. An empty file parses to an empty table and
  // so gives the defaults too.
  return ParseSettings(text, file.string());
}

}  // namespace app
