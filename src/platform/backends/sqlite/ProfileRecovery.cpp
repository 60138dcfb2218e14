#include "platform/backends/sqlite/ProfileRecovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/engine/core/Log.h"

namespace engine::profile_files {

namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path FolderOf(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

}  // namespace

FileCalls& Calls() {
  static FileCalls calls{[](const fs::path& from, const fs::path& to, std::error_code& ec) {
                           fs::rename(from, to, ec);
                           return !ec;
                         },
                         [](const fs::path& p, std::error_code& ec) {
                           fs::remove(p, ec);
                           return !ec;
                         },
                         [](int fd) { return ::fsync(fd); }};
  return calls;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path p = path;
  p += suffix;
  return p;
}

bool RemoveWithJournals(const fs::path& path, std::string& error) {
  for (const char* suffix : {"-wal", "-shm", ""}) {
    std::error_code ec;
    if (!Calls().remove(WithSuffix(path, suffix), ec)) {
      error = "cannot remove " + WithSuffix(path, suffix).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string& error, bool* untouched) {
  bool ignored = true;
  bool& inPlace = untouched ? *untouched : ignored;
  inPlace = true;
  fs::path target = WithSuffix(path, ".broken-" + Timestamp());
  for (int n = 1; Exists(target) && n < 1000; ++n)
    target = WithSuffix(path, ".broken-" + Timestamp() + "-" + std::to_string(n));
  std::vector<std::pair<fs::path, fs::path>> moved;
  auto putBack = [&] {
    for (auto& [from, to] : moved) {
      std::error_code back;
      if (!Calls().rename(to, from, back)) inPlace = false;
    }
  };
  for (const char* suffix : {"-wal", "-shm", ""}) {
    fs::path from = WithSuffix(path, suffix);
    if (!Exists(from)) continue;
    std::error_code ec;
    if (!Calls().rename(from, WithSuffix(target, suffix), ec)) {
      error = (*suffix ? "cannot move " + from.string() + ": " : std::string()) + ec.message();
      putBack();
      return std::nullopt;
    }
    moved.emplace_back(from, WithSuffix(target, suffix));
  }
  if (!MakeDurable(FolderOf(path), error)) {
    inPlace = moved.empty();
    return std::nullopt;
  }
  return target;
}

bool MakeDurable(const fs::path& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || Calls().fsync(fd) != 0) {
    error = "cannot flush " + path.string() + " to the disk: " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

bool PutInPlace(const fs::path& from, const fs::path& path, std::string& error) {
  std::error_code ec;
  if (!Calls().rename(from, path, ec)) {
    error = "cannot rename " + from.string() + " to " + path.string() + ": " + ec.message();
    return false;
  }
  return MakeDurable(FolderOf(path), error);
}

bool FinishEarlierRecovery(const fs::path& path, std::optional<fs::path>& movedAside, std::string& error) {
  if (Exists(Unfinished(path)) && !RemoveWithJournals(Unfinished(path), error)) return false;
  fs::path recovered = Recovered(path);
  if (!Exists(recovered)) return true;
  if (Exists(path) || Exists(WithSuffix(path, "-wal")) || Exists(WithSuffix(path, "-shm"))) {
    movedAside = MoveAside(path, error);
    if (!movedAside) return false;
  }
  if (!PutInPlace(recovered, path, error)) return false;
  Log::Error("prefs: finished the recovery of a damaged profile that an earlier run was stopped in: " +
             path.string() + " now holds the rows carried from it" +
             (movedAside ? " (the damaged file is kept as " + movedAside->string() + ")" : std::string()));
  return true;
}

}  // namespace engine::profile_files
