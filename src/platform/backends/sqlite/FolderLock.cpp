/*
 * Tries to lock the folder once, without waiting, and hands the locked descriptor to the object,
 * whose destructor closes it and so frees the folder.
 */
#include "platform/backends/sqlite/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // errno is copied first because the second open and the building of the message may both
    // change it; a failed retry still reports this first cause.
    int err = errno;
    // A lock file someone else made read-only still takes a lock.
    if (err == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      error = "cannot use " + file.string() + ": " + std::strerror(err);
      return nullptr;
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "Another copy of Nitro Circuit is using " + folder.string()
                               : "cannot lock " + file.string() + ": " + std::strerror(err);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  ::close(fd_);
}

}  // namespace engine
