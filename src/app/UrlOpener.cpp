/*
 * Checks an address, claims a process-wide flag and spawns xdg-open; a detached thread then waits
 * for the child and releases the flag.
 */
#include "app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/engine/core/Log.h"

extern char** environ;

namespace app {

namespace {
std::atomic<bool> g_opening{false};
}

bool OpenUrlOnDesktop(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Error("Not opening \"" + url + "\": not an http or https address");
    return false;
  }
  // Testing and setting in one step lets only one of two simultaneous calls through.
  if (g_opening.exchange(true)) {
    engine::Log::Info("Not opening " + url + ": the last address is still being opened");
    return true;
  }
  engine::Log::Info("Opening " + url);
  // argv needs writable strings, hence the local copies.
  std::string program = "xdg-open", address = WithLowerCaseScheme(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); err != 0) {
    // No child means no waiting thread, so the flag is cleared here; otherwise later calls would
    // be ignored.
    g_opening = false;
    engine::Log::Error("Cannot start xdg-open: " + std::string(std::strerror(err)));
    return false;
  }
  // The browser may take its time; the game goes on and the child is reaped when it ends.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
    g_opening = false;
  }).detach();
  return true;
}

}  // namespace app
