#pragma once
// A script runner on a headless world that steps fixed 1/60 s frames and counts them; Run and
// RunFile keep what the runner wrote to standard error in `err`.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ScriptRunner.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

class ScriptFixture : public ::testing::Test {
 protected:
  int Run(const std::string& script) {
    testing::internal::CaptureStderr();
    int rc = runner.Run(script, "test");
    err = testing::internal::GetCapturedStderr();
    return rc;
  }
  int RunFile(const std::filesystem::path& file) {
    testing::internal::CaptureStderr();
    int rc = runner.Run(file);
    err = testing::internal::GetCapturedStderr();
    return rc;
  }

  HeadlessWorld w;
  int frames = 0;
  app::ScriptRunner runner{w.engine,
                           [this] {
                             ++frames;
                             w.engine.RunFrame(1.f / 60);
                             return true;
                           },
                           1.f / 60};
  std::string err;
};

}  // namespace testing_support
