/*
 * Checks a web address, then launches xdg-open on it directly and returns at once, leaving a
 * detached thread to wait for the child.
 */
#include "platform/social/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/core/Log.h"

extern char** environ;

namespace social {

std::string CheckAddress(const std::string& url) {
  bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web) return "not a web address";
  // Unsigned, so UTF-8 bytes above 0x7f pass instead of turning negative where char is signed.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "a space or control character in the address";
  return {};
}

std::vector<std::string> OpenerCommand(const std::string& url) {
  return {"xdg-open", url};
}

void OpenUrlOnDesktop(const std::string& url) {
  if (std::string why = CheckAddress(url); !why.empty()) {
    engine::Log::Error("Not opening \"" + url + "\": " + why);
    return;
  }
  engine::Log::Info("Opening " + url);
  std::vector<std::string> command = OpenerCommand(url);
  // Points into the strings of command, which must stay alive and unchanged until the spawn
  // returns.
  std::vector<char*> argv;
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Returns the error number itself, hence strerror(error) and not errno.
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    engine::Log::Error(std::string("Cannot start xdg-open: ") + std::strerror(error));
    return;
  }
  // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace social
