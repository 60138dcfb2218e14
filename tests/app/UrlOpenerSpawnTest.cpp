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

namespace fs = std::filesystem;

// A folder of its own with a stand-in xdg-open (the script body Install writes), first on the
// PATH until the object goes.
struct FakeOpener {
  explicit FakeOpener(const std::string& name)
      : dir(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
        oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void Install(const std::string& body) const {
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\n" << body;
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  ~FakeOpener() {
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string oldPath;
};

// A stand-in xdg-open on the PATH writes the arguments it gets, one a line, into a file.
TEST(UrlOpener, StartsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
  FakeOpener opener("nc-xdg");
  fs::path got = opener.dir / "args.txt", marker = opener.dir / "shell-ran";
  opener.Install("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + got.string() + ".tmp'\nmv '" +
                 got.string() + ".tmp' '" + got.string() + "'\n");

  std::string url = "https://store.example.com/a?b=1&c=2;touch${IFS}" + marker.string() + "|x";
  app::OpenUrlOnDesktop(url);
  for (int i = 0; i < 200 && !fs::exists(got); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  std::ifstream in(got);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  EXPECT_EQ(args, std::vector<std::string>{url});
  EXPECT_FALSE(fs::exists(marker));
}

// A slow opener: taps while it runs start nothing more, and once it ends the next tap opens.
TEST(UrlOpener, OneOpenerRunsAtATime) {
  FakeOpener opener("nc-xdg-slow");
  fs::path count = opener.dir / "count", release = opener.dir / "release";
  opener.Install("echo x >> '" + count.string() + "'\nwhile [ ! -e '" + release.string() +
                 "' ]; do sleep 0.01; done\n");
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
}

}  // namespace
