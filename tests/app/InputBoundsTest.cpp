// Bounds on what a player or a tool hands the game: script and settings files, every script
// argument, the store page address, the profile dump of keys that are not UTF-8.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Options.h"
#include "app/PlayerCommands.h"
#include "app/PrefsDump.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "app/TextFile.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/MemoryStore.h"
#include "support/ScriptFixture.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs scripts against an engine with two small scenes, Menu at index 0 and Track0 at index 1, and
// the player commands added. The scenes decide which names and indexes the load cases may use:
// Track0 and 0 load, Track9 and 2 are refused.
class InputBoundsTest : public testing_support::ScriptFixture {
 protected:
  void SetUp() override {
    w.engine.scenes().Register(0, "Menu", [] { engine::SceneObject::Create("MenuThing"); });
    w.engine.scenes().Register(1, "Track0", [] { engine::SceneObject::Create("TrackThing"); });
    app::AddPlayerCommands(runner, w.engine);
  }
  // Declared before dir_, whose initializer calls it: members are built in declaration order.
  testing_support::TestFolder folder_{"nc-bounds"};
  fs::path dir_ = folder_.path();
};

TEST_F(InputBoundsTest, OnlyARegularFileOfAtMost16MegabytesIsRead) {
  fs::path fifo = dir_ / "fifo";
  // A FIFO with no writer would block an ordinary open, and /dev/zero never ends, so each has to
  // be turned down by its file type before any reading.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::path big = dir_ / "big.txt";
  std::ofstream(big).close();
  fs::resize_file(big, app::TextFile::kMaxBytes + 1);  // sparse: nothing is written
  struct Case {
    fs::path file;
    std::string message;
  };
  for (const Case& c : {Case{dir_, dir_.string() + " is not a regular file"},
                        Case{"/dev/zero", "/dev/zero is not a regular file"},
                        Case{fifo, fifo.string() + " is not a regular file"},
                        Case{big, big.string() + " is larger than 16 MB"},
                        Case{dir_ / "absent.txt", "cannot read " + (dir_ / "absent.txt").string()}}) {
    EXPECT_EQ(RunFile(c.file), 1) << c.file;
    EXPECT_NE(err.find("script: " + c.message), std::string::npos) << err;
  }
  EXPECT_EQ(frames, 0);
  // A byte-order mark and Windows line ends are fine.
  std::ofstream(dir_ / "bom.txt") << "\xEF\xBB\xBF"
                                  << "frames 2\r\nframes 1\r\n";
  EXPECT_EQ(RunFile(dir_ / "bom.txt"), 0) << err;
  EXPECT_EQ(frames, 3);
}

TEST_F(InputBoundsTest, EveryArgumentIsCheckedBeforeTheFirstLineRuns) {
  struct Case {
    std::string line, message;
  };
  // The cases break rules such as a number out of range or not finite, an empty name in a path, or
  // an unknown word or scene. The last line is 65542 bytes, "press " and 65536 letters, so it
  // passes the limit by 6.
  for (const Case& c : std::vector<Case>{
           {"wait 1e30", "wait takes seconds from 0 to 86400, not \"1e30\""},
           {"wait -1", "wait takes seconds from 0 to 86400, not \"-1\""},
           {"wait nan", "wait takes seconds from 0 to 86400, not \"nan\""},
           {"frames 99999999999", "frames takes a whole number from 0 to 5184000, not \"99999999999\""},
           {"wait-active Canvas 1e30", "wait-active takes seconds from 0 to 86400, not \"1e30\""},
           {"wait-active a//b 1", "\"a//b\" has an empty name (check the '/' and '|')"},
           {"press \"\"", "a path cannot be empty"},
           {"expect-active Canvas|", "\"Canvas|\" has an empty name (check the '/' and '|')"},
           {"expect-text /Canvas hello", "\"/Canvas\" has an empty name (check the '/' and '|')"},
           {"touch 1e9 0", "touch takes an x in pixels from -16384 to 16384, not \"1e9\""},
           {"touch 0 inf", "touch takes a y in pixels from -16384 to 16384, not \"inf\""},
           {"tilt 30", "tilt takes from -10 to 10, not \"30\""},
           {"key \"Page Down\"", "key takes a key name such as N or Escape, not \"Page Down\""},
           {"screenshot /nonexistent/shot.png", "no folder /nonexistent for the screenshot"},
           {"screenshot shots/", "screenshot takes a file name, not \"shots/\""},
           {"load Track9", "load takes a scene name or build index, not \"Track9\""},
           {"load 2", "load takes a scene name or build index, not \"2\""},
           {"autopilot maybe", "autopilot takes on, off, human, novice or expert, not \"maybe\""},
           {"time-trial 9", "time-trial takes a track of this build, not \"9\""},
           {"time-trial Track1", "time-trial takes a track of this build, not \"Track1\""},
           {"time-trial -1", "time-trial takes a track of this build, not \"-1\""},
           {"focus away", "focus takes lost or gained, not \"away\""},
           {"slide Canvas/Volume loud", "slide takes a number, not \"loud\""},
           {"slide a||b 1", "\"a||b\" has an empty name (check the '/' and '|')"},
           {"expect-steering -1 2e3", "expect-steering takes a number from -10 to 10, not \"2e3\""},
           {"press " + std::string(64 * 1024, 'x'), "the line is longer than 65536 bytes"},
       }) {
    // The bad line comes second, after a wait that is valid: checking line by line while running
    // would spend frames on the wait before meeting the error.
    EXPECT_EQ(Run("wait 3000\n" + c.line + "\n"), 1) << c.line;
    EXPECT_EQ(err, "script:2: " + c.message + "\n") << c.line;
  }
  EXPECT_EQ(frames, 0) << "nothing ran";
}

TEST_F(InputBoundsTest, AnInterruptStopsAWaitWithANonZeroExit) {
  // The check says stop once 30 frames have run: 1 from the first line and 29 inside the wait. The
  // third line is never reached, so the count stays at 30.
  runner.SetInterruptCheck([this] { return frames >= 30; });
  // 130 is the usual shell status for a program ended by Ctrl-C, 128 plus signal 2; a refused
  // script gives 1 instead.
  EXPECT_EQ(Run("frames 1\nwait 3000\nframes 5\n"), 130);
  EXPECT_EQ(err, "script:2: interrupted\n");
  EXPECT_EQ(frames, 30);
}

TEST_F(InputBoundsTest, LoadChangesTheSceneBetweenFrames) {
  w.engine.LoadScene(0);
  // The expect lines after each load see the new scene, so the load has taken effect before the
  // next command runs. The two loads account for both frames counted below.
  EXPECT_EQ(Run("load Track0\nexpect-scene Track0\nexpect-active TrackThing\nload 0\nexpect-scene Menu\n"), 0)
      << err;
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(engine::SceneObject::Find("TrackThing"), nullptr);
}

TEST(SettingsBoundsTest, TheStorePageMustBeAWebAddress) {
  for (const char* good :
       {"https://store.example.com/app", "http://example.org", "HTTPS://example.org/x?y=1"}) {
    auto s = app::ParseSettings(std::string("store_page_url = \"") + good + "\"\n", "settings.toml");
    ASSERT_TRUE(std::holds_alternative<app::Settings>(s)) << good << ": " << std::get<std::string>(s);
  }
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,hi",
                          "https:", "https://", "ftp://example.org", "https://exa mple.org", "example.org"}) {
    auto s = app::ParseSettings(std::string("\nstore_page_url = \"") + bad + "\"\n", "settings.toml");
    ASSERT_TRUE(std::holds_alternative<std::string>(s)) << bad;
    EXPECT_EQ(std::get<std::string>(s), "settings.toml:2: store_page_url must be an https: or http: address");
  }
}

// The settings are the data folder's own: a link out of it is refused, naming both ends; a link
// to a file inside is followed.
TEST(SettingsBoundsTest, ASettingsFileLinkedOutOfTheDataFolderIsRefused) {
  testing_support::TestFolder folder("nc-settings");
  fs::create_directories(folder.path() / "data");
  fs::create_directories(folder.path() / "elsewhere");
  // The linked file holds valid settings, so only the link's target can cause the refusal.
  std::ofstream(folder.path() / "elsewhere" / "settings.toml") << "store_page_url = \"https://a.example\"\n";
  fs::path link = folder.path() / "data" / "settings.toml";
  fs::create_symlink(folder.path() / "elsewhere" / "settings.toml", link);
  auto s = app::LoadSettings(link);
  ASSERT_TRUE(std::holds_alternative<std::string>(s));
  EXPECT_NE(std::get<std::string>(s).find(link.string() + " is a symbolic link to " +
                                          (folder.path() / "elsewhere" / "settings.toml").string() +
                                          ", outside the data folder"),
            std::string::npos)
      << std::get<std::string>(s);
  fs::remove(link);
  fs::rename(folder.path() / "elsewhere" / "settings.toml", folder.path() / "data" / "real.toml");
  // The relative target is resolved from the link's own folder, so it stays inside data.
  fs::create_symlink("real.toml", link);
  auto inside = app::LoadSettings(link);
  ASSERT_TRUE(std::holds_alternative<app::Settings>(inside));
  EXPECT_EQ(std::get<app::Settings>(inside).storePageUrl, "https://a.example");
}

TEST(SettingsBoundsTest, ASettingsFileThatIsNoRegularFileIsRefused) {
  testing_support::TestFolder folder("nc-settings");
  fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto s = app::LoadSettings(fifo);  // answers at once: a FIFO with no writer would block a plain read
  ASSERT_TRUE(std::holds_alternative<std::string>(s));
  EXPECT_EQ(std::get<std::string>(s), fifo.string() + " is not a regular file");
  fs::path bom = folder.path() / "bom.toml";
  // The mark can share a literal with the key because 's' is no hex digit; a key starting with a
  // to f would be read as part of the last escape.
  std::ofstream(bom) << "\xEF\xBB\xBFstore_page_url = \"https://b.example\"\n";
  auto read = app::LoadSettings(bom);
  ASSERT_TRUE(std::holds_alternative<app::Settings>(read));
  EXPECT_EQ(std::get<app::Settings>(read).storePageUrl, "https://b.example");
}

TEST(OptionsBoundsTest, AQuickRaceOfALevelPastTheCatalogIsRefused) {
  auto parsed = app::ParseOptions({"--race", "50"});
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), "--race takes a level index from 0 to 49, not \"50\"");
  EXPECT_TRUE(std::holds_alternative<app::Options>(app::ParseOptions({"--race", "49"})));
}

TEST(PrefsDumpTest, BytesThatAreNotUtf8AreEscaped) {
  engine::MemoryStore store;
  store.SetString(std::string("bad\xff\xfekey"),
                  std::string("caf\xc3\xa9 \xe2\x82\xac \xc0\xaf \xed\xa0\x80"));
  store.SetInt(std::string("ctl\x01", 4), 1);
  // The explicit length keeps the zero byte; built from the bare literal, the string would end
  // after "a".
  store.SetString("nul", std::string("a\0b", 3));
  EXPECT_EQ(app::PrefsToJson(store),
            "{\n"
            "  \"bad\\ufffd\\ufffdkey\": \"caf\xc3\xa9 \xe2\x82\xac \\ufffd\\ufffd \\ufffd\\ufffd\\ufffd\",\n"
            "  \"ctl\\u0001\": 1,\n"
            "  \"nul\": \"a\\u0000b\"\n"
            "}\n");
}

// The streamed report of a profile on disk is the text the same rows give when held in memory,
// and output that cannot be written is an error, not a silent success.
TEST_F(InputBoundsTest, TheStreamedDumpIsTheJsonOfTheStoredRows) {
  engine::MemoryStore expected;
  {
    // The store lives only in this block, so it is closed before DumpPrefs opens the same folder.
    auto stored = engine::SqliteStore::Open(dir_ / "prefs.sqlite3");
    ASSERT_TRUE(stored);
    // Both stores get the same rows, so the in-memory one serves as the reference. A_first is
    // written last, so the two dumps must also agree on key order.
    for (engine::KeyValueStore* s : {static_cast<engine::KeyValueStore*>(stored.get()),
                                     static_cast<engine::KeyValueStore*>(&expected)}) {
      s->SetInt("QP_Coins", 2500);
      s->SetString("QP_CarsOwned", "0,");
      s->SetString(std::string("bad\xffkey"), std::string("a\0b\"\n", 5));
      s->SetInt("A_first", -7);
    }
  }
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(app::DumpPrefs(dir_, out), "");
  // Going from writing to reading on one stream needs a reposition in between; this also returns
  // to the first byte.
  std::rewind(out);
  std::string dumped;
  // The result of fgetc stays an int until tested, so a 0xFF byte is not taken for EOF.
  for (int c; (c = std::fgetc(out)) != EOF;) dumped.push_back(static_cast<char>(c));
  std::fclose(out);
  EXPECT_EQ(dumped, app::PrefsToJson(expected));

  // Every write to /dev/full fails for lack of space. A report this short fits in the stream's
  // buffer, so the failure shows only if DumpPrefs flushes before it answers.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(app::DumpPrefs(dir_, full), "cannot write the profile's report: No space left on device");
  std::fclose(full);

  // Ctrl-C or SIGTERM between rows ends the report there.
  std::FILE* cut = std::tmpfile();
  // The check answers no twice and yes the third time; the count staying at 3 shows that the dump
  // asks no more after a yes.
  int asked = 0;
  EXPECT_EQ(app::DumpPrefs(dir_, cut, [&] { return ++asked > 2; }), "interrupted");
  EXPECT_EQ(asked, 3);
  std::fclose(cut);
}

}  // namespace
