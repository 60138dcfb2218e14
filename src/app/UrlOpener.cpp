#include "app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/engine/core/Log.h"

extern char** environ;

namespace app {

bool IsWebAddress(const std::string& url) {
  for (const char* scheme : {"https://", "http://"}) {
    std::size_t n = std::strlen(scheme);
    if (url.size() > n && url.compare(0, n, scheme) == 0) {
      for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ') return false;
      return true;
    }
  }
  return false;
}

bool OpenUrlOnDesktop(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Error("Not opening \"" + url + "\": not an http or https address");
    return false;
  }
  engine::Log::Info("Opening " + url);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); err != 0) {
    engine::Log::Error("Cannot start xdg-open: " + std::string(std::strerror(err)));
    return false;
  }
  // The browser may take its time; the game goes on and the child is reaped when it ends.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace app
