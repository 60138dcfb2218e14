// The desktop URL opener starts xdg-open itself, with the address as its one argument: no shell
// ever reads the address.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/UrlOpener.h"

namespace {

// A stand-in xdg-open on the PATH writes the arguments it gets, one a line, into a file.
TEST(UrlOpener, StartsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("nc-xdg-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path got = dir / "args.txt", marker = dir / "shell-ran";
  {
    std::ofstream fake(dir / "xdg-open");
    fake << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << got.string() << ".tmp'\nmv '"
         << got.string() << ".tmp' '" << got.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  std::string url = "https://store.example.com/a?b=1&c=2;touch${IFS}" + marker.string() + "|x";
  app::OpenUrlOnDesktop(url);
  for (int i = 0; i < 200 && !fs::exists(got); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(got);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  EXPECT_EQ(args, std::vector<std::string>{url});
  EXPECT_FALSE(fs::exists(marker));
  fs::remove_all(dir);
}

// A slow opener: taps while it runs start nothing more, and once it ends the next tap opens.
TEST(UrlOpener, OneOpenerRunsAtATime) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("nc-xdg-slow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path count = dir / "count", release = dir / "release";
  {
    std::ofstream fake(dir / "xdg-open");
    fake << "#!/bin/sh\necho x >> '" << count.string() << "'\nwhile [ ! -e '" << release.string()
         << "' ]; do sleep 0.01; done\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  auto started = [&] {
    std::ifstream in(count);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  };
  for (int tap = 0; tap < 50; ++tap) app::OpenUrlOnDesktop("https://store.example.com/rate");
  for (int i = 0; i < 200 && started() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(started(), 1) << "50 taps while one opener runs";
  std::ofstream(release).close();
  // Once the opener ends and is reaped, a tap opens again.
  for (int i = 0; i < 200 && started() < 2; ++i) {
    app::OpenUrlOnDesktop("https://store.example.com/rate");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(started(), 2) << "a tap after the opener ended opens again";
  ::setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
