/*
 * Opens a path, checks the open descriptor and reads it to the end, so the type and size checks
 * concern the very file that is read, even if the path is replaced meanwhile.
 */
#include "app/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

struct Fd {
  int fd;
  // Closes on every way out of Read; a failed open leaves -1, which is skipped.
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

std::string Megabytes(std::size_t bytes) {
  return std::to_string(bytes / (1024 * 1024)) + " MB";
}

}  // namespace

TextFile::Result TextFile::Read(const std::filesystem::path& path, std::string& text, std::string& error,
                                std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO with no writer answers at once; fstat then refuses it.
  Fd f{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) {
    // A missing file sets no error text, so the result alone tells it apart.
    if (errno == ENOENT) return Result::Missing;
    error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return Result::Refused;
  }
  struct stat st {};
  if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path.string() + " is not a regular file";
    return Result::Refused;
  }
  // A file of exactly maxBytes passes.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = path.string() + " is larger than " + Megabytes(maxBytes);
    return Result::Refused;
  }
  // Refusals above leave the caller's text untouched; one inside the loop leaves it partly filled.
  text.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = read(f.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path.string() + ": " + std::strerror(errno);
      return Result::Refused;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) {  // it grew while being read
      error = path.string() + " is larger than " + Megabytes(maxBytes);
      return Result::Refused;
    }
  }
  // The mark's three bytes have already counted toward the limit.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return Result::Read;
}

}  // namespace app
