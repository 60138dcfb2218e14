// The command line, the settings file and the automation script runner.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"
#include "support/ScriptFixture.h"

namespace {

// The parser answers with either Options or an error text, so the type is asserted before
// std::get, which throws when the variant holds the other one. The same guard comes first in the
// tests below.
TEST(OptionsTest, GoodCommandLinesParse) {
  auto parsed =
      app::ParseOptions({"--headless", "--seed", "42", "--data-dir", "/tmp/d", "--script", "s.txt"});
  ASSERT_TRUE(std::holds_alternative<app::Options>(parsed));
  const auto& o = std::get<app::Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir->string(), "/tmp/d");
  EXPECT_EQ(o.script->string(), "s.txt");
}

TEST(OptionsTest, BadCommandLinesNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // An option that ends the line and one followed by another option get different messages:
  // "--seed" alone needs a number, while "--data-dir --headless" is told that the next word is an
  // option, so a forgotten value never swallows the following switch. The single dash of "-3" does
  // not make it an option: it reaches the number check and is refused there, as is "12abc", whose
  // leading digits alone are not enough.
  for (const Case& c :
       {Case{{"--fly"}, "unknown option \"--fly\""}, Case{{"--seed"}, "--seed needs a number"},
        Case{{"--seed", "-3"}, "--seed takes a whole number from 0 up, not \"-3\""},
        Case{{"--seed", "12abc"}, "--seed takes a whole number from 0 up, not \"12abc\""},
        Case{{"--data-dir"}, "--data-dir needs a folder"}, Case{{"--script"}, "--script needs a file"},
        Case{{"--data-dir", "--headless"}, "--data-dir needs a value, not the option \"--headless\""},
        Case{{"--script", "--race", "1"}, "--script needs a value, not the option \"--race\""}}) {
    auto parsed = app::ParseOptions(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

// The process id in the file name keeps test processes running side by side from overwriting each
// other's file. Within one process the path stays the same, so each Write replaces the text of the
// last.
class SettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    path_ = std::filesystem::temp_directory_path() / ("nc-settings-" + std::to_string(::getpid()) + ".toml");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path goes to the loader.
    std::ofstream(path_) << text;
    return path_;
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

// A missing file counts as success, not as an error, and the defaults already carry a store page.
TEST_F(SettingsTest, AnAbsentFileGivesTheDefaults) {
  auto s = app::LoadSettings("/nonexistent/settings.toml");
  ASSERT_TRUE(std::holds_alternative<app::Settings>(s));
  EXPECT_FALSE(std::get<app::Settings>(s).storePageUrl.empty());
}

TEST_F(SettingsTest, TheStorePageCanBeSet) {
  auto s = app::LoadSettings(Write("# the game's page\nstore_page_url = \"https://example.org/game\"\n"));
  ASSERT_TRUE(std::holds_alternative<app::Settings>(s));
  EXPECT_EQ(std::get<app::Settings>(s).storePageUrl, "https://example.org/game");
}

TEST_F(SettingsTest, ABadFileIsReportedWithItsLine) {
  struct Case {
    std::string text, expected;
  };
  for (const Case& c :
       {Case{"\n\nstore_page_url = \n", ":3:"}, Case{"store_page_url = 5\n", ":1: store_page_url"},
        Case{"\nvolume = 3\n", ":2: unknown setting \"volume\""}}) {
    auto s = app::LoadSettings(Write(c.text));
    ASSERT_TRUE(std::holds_alternative<std::string>(s)) << c.text;
    const std::string& msg = std::get<std::string>(s);
    EXPECT_NE(msg.find(path_.string() + c.expected), std::string::npos) << msg;
  }
}

class ScriptTest : public testing_support::ScriptFixture {};

// The half second is 30 frames at 60 a second, which with the first 3 makes 33. The quit ends the
// script with exit code 0, so the 100 frames after it never run.
TEST_F(ScriptTest, WaitAndFramesRunGameFrames) {
  EXPECT_EQ(Run("# warm up\nframes 3\nwait 0.5   # half a second\n\nquit\nframes 100\n"), 0) << err;
  EXPECT_EQ(frames, 33);
}

TEST_F(ScriptTest, ExpectationsCompareWithTheGame) {
  w.engine.store().SetInt("QP_Coins", 2500);
  w.engine.store().SetString("QP_CarsOwned", "0,");
  EXPECT_EQ(Run("expect-pref QP_Coins 2500\nexpect-pref QP_CarsOwned 0,\n"), 0) << err;
  EXPECT_EQ(Run("frames 1\nexpect-pref QP_Coins 10\n"), 1);
  EXPECT_EQ(err, "script:2: expected QP_Coins = 10, but it is 2500\n");
  EXPECT_EQ(Run("expect-pref QP_Level 2\n"), 1);
  EXPECT_EQ(err, "script:1: expected QP_Level = 2, but the key is not set\n");
}

// The first script's opening line is valid, yet no frame runs: the whole script is checked before
// its first command starts.
TEST_F(ScriptTest, BadLinesAreRejectedBeforeAnythingRuns) {
  EXPECT_EQ(Run("frames 5\nfly away\n"), 1);
  EXPECT_EQ(err, "script:2: unknown command \"fly\"\n");
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(Run("frames\n"), 1);
  EXPECT_NE(err.find("script:1: frames takes"), std::string::npos) << err;
  EXPECT_EQ(Run("wait soon\n"), 1);
  EXPECT_EQ(err, "script:1: wait takes seconds from 0 to 86400, not \"soon\"\n");
}

// Inside quotes a # is plain text, while the one after the closing quote starts a comment. A quote
// has to close on its own line.
TEST_F(ScriptTest, QuotesKeepAPathWithSpacesTogether) {
  w.engine.store().SetString("Waypoints Container", "a # b");
  EXPECT_EQ(Run("expect-pref \"Waypoints Container\" \"a # b\"  # a comment\n"), 0) << err;
  EXPECT_EQ(Run("expect-pref \"Waypoints Container\n"), 1);
  EXPECT_EQ(err, "script:1: a quote is not closed\n");
}

// The hidden panel is reached through its active parent but not by its bare name, since the first
// name of a path matches active objects only. With "|" the alternatives are tried from the left:
// no WonPanel exists here, so the second one answers.
TEST_F(ScriptTest, PathsFindTheFirstNameActiveAndTheRestChildByChild) {
  auto* canvas = engine::SceneObject::Create("Canvas");
  auto* panel = engine::SceneObject::Create("PANEL_MAIN", canvas);
  auto* button = engine::SceneObject::Create("ButtonRace", panel);
  panel->SetActive(false);
  EXPECT_EQ(app::ScriptRunner::FindPath("Canvas/PANEL_MAIN/ButtonRace"), button);
  EXPECT_EQ(app::ScriptRunner::FindPath("PANEL_MAIN"), nullptr);
  EXPECT_EQ(app::ScriptRunner::FindPath("WonPanel|Canvas/PANEL_MAIN"), panel);
  EXPECT_EQ(app::ScriptRunner::FindPath("Canvas/Nope"), nullptr);
}

}  // namespace
