/*
 * Checks how the program finds its installed fonts and its own path. Each font test gets a
 * temporary tree with a bin folder and a share folder beside it, puts in only the files its case
 * needs, and removes the tree afterwards. The program file is never created, so FontsBeside has to
 * work from its path alone.
 */
#include "app/DataFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("nc_data_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "share/nitro-circuit/fonts");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Touch(const std::string& name) { std::ofstream(root_ / "share/nitro-circuit/fonts" / name) << "font"; }
  fs::path root_;
};

TEST_F(DataFilesTest, BothFontsInTheDataFolderBesideTheProgramAreFound) {
  Touch("DejaVuSans.ttf");
  Touch("DejaVuSans-Bold.ttf");
  auto fonts = app::FontsBeside(root_ / "bin/nitro-circuit", "../share/nitro-circuit");
  ASSERT_TRUE(fonts);
  // Path equality compares the written names, so the result must come back with the "bin/.." step
  // already folded away.
  EXPECT_EQ(fonts->regular, root_ / "share/nitro-circuit/fonts/DejaVuSans.ttf");
  EXPECT_EQ(fonts->bold, root_ / "share/nitro-circuit/fonts/DejaVuSans-Bold.ttf");
}

TEST_F(DataFilesTest, AMissingFontOrProgramMeansNoInstalledFonts) {
  Touch("DejaVuSans.ttf");  // no bold face: the system's pair is read instead
  EXPECT_FALSE(app::FontsBeside(root_ / "bin/nitro-circuit", "../share/nitro-circuit"));
  fs::create_directories(root_ / "share/nitro-circuit/fonts/DejaVuSans-Bold.ttf");  // a folder, not a font
  EXPECT_FALSE(app::FontsBeside(root_ / "bin/nitro-circuit", "../share/nitro-circuit"));
  // With no program path there is no folder to start from.
  EXPECT_FALSE(app::FontsBeside({}, "../share/nitro-circuit"));
}

TEST(RunningProgram, IsThisTestProgram) {
  EXPECT_EQ(app::RunningProgram().filename(), "nc_app_tests");
}

}  // namespace
