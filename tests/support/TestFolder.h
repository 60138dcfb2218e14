#pragma once
// A folder of the running test's own under the system's temporary folder, named after a prefix,
// this process and the test ("nc-store-4242-ReopenKeepsValues"), so tests and parallel runs never
// share one. It is empty when made and goes with everything in it when the object goes, even
// where the test took permissions away from it or from what it holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class TestFolder {
 public:
  // `base`: where the folder is made (a test that flushes files hundreds of times may prefer a
  // folder in memory, /dev/shm).
  explicit TestFolder(const std::string& prefix,
                      const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests
    path_ = base / (prefix + "-" + std::to_string(::getpid()) + "-" + test);
    Remove();
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() { Remove(); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static void AllowOwner(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_symlink(p, ec)) return;
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
    if (!fs::is_directory(p, ec)) return;
    for (const auto& entry : fs::directory_iterator(p, ec)) AllowOwner(entry.path());
  }
  void Remove() const {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    AllowOwner(path_);
    std::filesystem::remove_all(path_, ec);
  }

  std::filesystem::path path_;
};

}  // namespace testing_support
