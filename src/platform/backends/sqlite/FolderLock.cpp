/*
 * Takes two non-blocking locks in a fixed order, the folder's own descriptor first and then the
 * lock file inside it, and hands both descriptors to one object whose destructor closes them. A
 * step that fails closes what was opened before it, so a null result leaves no lock held.
 */
#include "platform/backends/sqlite/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Takes the exclusive lock of an open descriptor; false with `error` (closing it) when refused.
bool LockOrClose(int fd, const std::filesystem::path& folder, const std::filesystem::path& what,
                 std::string& error) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  // Saved first because close may overwrite errno, and the message below depends on it.
  int err = errno;
  ::close(fd);
  error = err == EWOULDBLOCK ? "Another copy of Nitro Circuit is using " + folder.string()
                             : "cannot lock " + what.string() + ": " + std::strerror(err);
  return false;
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    error = "cannot use the folder " + folder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (!LockOrClose(folderFd, folder, folder, error)) return nullptr;
  std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW makes the open fail when the name is a symbolic link, so no file elsewhere is
  // created or locked.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    int err = errno;
    // A lock file someone else made read-only still takes a lock.
    if (err == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // The message gives the first open's cause, even when the read-only attempt failed too.
    if (fd < 0) {
      ::close(folderFd);
      error = "cannot use " + file.string() + ": " + std::strerror(err);
      return nullptr;
    }
  }
  if (!LockOrClose(fd, folder, file, error)) {
    ::close(folderFd);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(folderFd, fd));
}

FolderLock::~FolderLock() {
  ::close(fileFd_);
  ::close(folderFd_);
}

}  // namespace engine
