// The advertising and screenshot keys of settings.toml.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Settings.h"

namespace {

// Writes settings text to a temporary file and reads it back through LoadSettings, so both the
// parsing and the file's path in an error are exercised. The path is kept for TearDown and for the
// expected messages.
class AdSettingsTest : public ::testing::Test {
 protected:
  std::variant<app::Settings, std::string> Load(const std::string& text) {
    // The process id keeps test programs running side by side off each other's file; a second Load
    // in the same test overwrites the first.
    path_ =
        std::filesystem::temp_directory_path() / ("nc-ad-settings-" + std::to_string(::getpid()) + ".toml");
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before LoadSettings opens the file.
    std::ofstream(path_) << text;
    return app::LoadSettings(path_);
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

TEST_F(AdSettingsTest, TheIdsKeywordTimingsAndScreenshotFolderCanBeSet) {
  auto loaded = Load(
      "ad_app_id_android = \"localads/app/a\"\nad_app_id_ios = \"localads/app/i\"\n"
      "ad_banner_android = \"b-a\"\nad_banner_ios = \"b-i\"\n"
      "ad_interstitial_android = \"i-a\"\nad_interstitial_ios = \"i-i\"\n"
      "ad_reward_android = \"r-a\"\nad_reward_ios = \"r-i\"\n"
      "ad_keyword = \"kart\"\nad_load_seconds = 2\nad_failure_share = 0.25\n"
      "ad_min_interval_s = 0\nad_first_after_s = 30.5\n"
      "screenshot_folder = \"/tmp/shots\"\n");
  // The text after << is evaluated only when the assertion fails, which is when the variant holds
  // the error string; std::get would throw otherwise.
  ASSERT_TRUE(std::holds_alternative<app::Settings>(loaded)) << std::get<std::string>(loaded);
  const app::Settings& s = std::get<app::Settings>(loaded);
  EXPECT_EQ(s.ads.appIdAndroid, "localads/app/a");
  EXPECT_EQ(s.ads.appIdIOS, "localads/app/i");
  // Joining the two ids checks both at once: swapped platforms would give "b-ib-a".
  EXPECT_EQ(s.ads.bannerAndroid + s.ads.bannerIOS, "b-ab-i");
  EXPECT_EQ(s.ads.interstitialAndroid + s.ads.interstitialIOS, "i-ai-i");
  EXPECT_EQ(s.ads.rewardAndroid + s.ads.rewardIOS, "r-ar-i");
  EXPECT_EQ(s.ads.keyword, "kart");
  EXPECT_EQ(s.adLoadSeconds, 2.f);
  EXPECT_EQ(s.adFailureShare, 0.25f);
  EXPECT_EQ(s.screenshotFolder, "/tmp/shots");
  EXPECT_EQ(s.adMinIntervalSeconds, 0.f);
  EXPECT_EQ(s.adFirstAfterSeconds, 30.5f);
  // Without the keys the cap is on: one interstitial per 120 s of play, none in the first 60 s.
  app::Settings defaults;
  EXPECT_EQ(defaults.adMinIntervalSeconds, 120.f);
  EXPECT_EQ(defaults.adFirstAfterSeconds, 60.f);
}

TEST_F(AdSettingsTest, BadValuesAreReportedWithTheirLineAndKey) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"ad_keyword = \"\"\n", ":1: ad_keyword must be a non-empty string"},
      {"\nad_reward_android = 7\n", ":2: ad_reward_android must be a non-empty string"},
      {"ad_failure_share = 1.5\n", ":1: ad_failure_share must be a number from 0 to 1"},
      {"ad_failure_share = nan\n", ":1: ad_failure_share must be a number from 0 to 1"},
      {"ad_load_seconds = -1\n", ":1: ad_load_seconds must be a number of seconds from 0 to 60"},
      {"ad_load_seconds = \"soon\"\n", ":1: ad_load_seconds must be"},
      {"screenshot_folder = \"\"\n", ":1: screenshot_folder must be a non-empty string"},
      {"ad_min_interval_s = -5\n", ":1: ad_min_interval_s must be a number of seconds from 0 to 86400"},
      {"ad_first_after_s = \"later\"\n", ":1: ad_first_after_s must be a number of seconds from 0 to 86400"},
  };
  for (const Case& c : cases) {
    auto s = Load(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(s)) << c.text;
    const std::string& msg = std::get<std::string>(s);
    // The search accepts a message that goes on past the expected text, as in the "soon" case.
    // Line numbers count from 1: the reward id after a blank line is reported at 2.
    EXPECT_NE(msg.find(path_.string() + c.expected), std::string::npos) << msg;
  }
}

}  // namespace
