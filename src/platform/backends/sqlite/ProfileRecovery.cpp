/*
 * Moves a damaged profile out of the way and puts a recovered one in its place, using renames
 * followed by a flush of the folder. A database and its "-wal" and "-shm" files are handled as one
 * set, because SQLite finds the journals by the database's name. FinishEarlierRecovery chains the
 * other steps and goes by which files exist, so it can pick up after a stop at different points.
 * Renames, removals and flushes go through the replaceable functions in Calls().
 */
#include "platform/backends/sqlite/ProfileRecovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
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
  // The link itself is examined, so a symbolic link to nothing still counts as a name in use.
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path FolderOf(const fs::path& path) {
  // A bare file name has an empty parent, which could not be opened for flushing.
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

}  // namespace

FileCalls& Calls() {
  static FileCalls calls{[](const fs::path& from, const fs::path& to, std::error_code& ec) {
                           fs::rename(from, to, ec);
                           return !ec;
                         },
                         [](const fs::path& p, std::error_code& ec) {
                           // Removing a file that is not there sets no error and so counts as
                           // success; RemoveWithJournals relies on this for absent journals.
                           fs::remove(p, ec);
                           return !ec;
                         },
                         [](int fd) { return ::fsync(fd); }};
  return calls;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path p = path;
  // Appends to the file name itself, where `/` would make a path inside it.
  p += suffix;
  return p;
}

bool RemoveWithJournals(const fs::path& path, std::string& error) {
  // The main file goes last. FinishEarlierRecovery looks only for that file, so a removal stopped
  // halfway is found and repeated by the next run.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    std::error_code ec;
    if (!Calls().remove(WithSuffix(path, suffix), ec)) {
      error = "cannot remove " + WithSuffix(path, suffix).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// `untouched` has meaning only when none is returned: true says the files are all under their old
// names, false that some may be under the new one.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error, bool* untouched) {
  bool ignored = true;
  bool& inPlace = untouched ? *untouched : ignored;
  inPlace = true;
  fs::path target = WithSuffix(path, ".broken-" + Timestamp());
  // The timestamp counts whole seconds, so a second move within one second needs the added number.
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
    // The suffix follows the new name, giving ".broken-TIME-wal", so the kept database can still
    // be opened with its journal.
    if (!Calls().rename(from, WithSuffix(target, suffix), ec)) {
      error = (*suffix ? "cannot move " + from.string() + ": " : std::string()) + ec.message();
      putBack();
      return std::nullopt;
    }
    moved.emplace_back(from, WithSuffix(target, suffix));
  }
  // Renames may be lost in a power cut until the folder is flushed. A failure here does not move
  // the files back, hence `untouched` is true only if there was nothing to move.
  if (!MakeDurable(FolderOf(path), error)) {
    inPlace = moved.empty();
    return std::nullopt;
  }
  return target;
}

namespace {

std::uint32_t BigEndian(const unsigned char* b) {
  // Each byte is widened before shifting, since a top byte of 0x80 or more would overflow a signed
  // int.
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// The header of a write-ahead journal as SQLite writes it: magic, version 3007000, and a
// checksum of the first 24 bytes in the byte order the magic's low bit names.
bool JournalHeaderChecks(const unsigned char* h) {
  std::uint32_t magic = BigEndian(h);
  // Masking the low bit accepts both magics, ending in 82 for little-endian checksum words and 83
  // for big-endian.
  if ((magic & 0xFFFFFFFEu) != 0x377f0682u || BigEndian(h + 4) != 3007000u) return false;
  bool big = magic & 1u;
  auto word = [&](int i) {
    const unsigned char* b = h + 4 * i;
    return big ? BigEndian(b)
               : (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) |
                     b[0];
  };
  std::uint32_t s1 = 0, s2 = 0;
  // Three rounds take the six words in pairs, with sums wrapping at 32 bits. The stored sums are
  // big-endian whichever order the words use.
  for (int i = 0; i < 6; i += 2) {
    s1 += word(i) + s2;
    s2 += word(i + 1) + s1;
  }
  return s1 == BigEndian(h + 24) && s2 == BigEndian(h + 28);
}

}  // namespace

// None means the journal was absent, unreadable, too short or sound, or that its rename failed.
// Only the last sets `error`; a failed flush sets it too, yet the new name is still returned.
std::optional<fs::path> SetDamagedJournalAside(const fs::path& path, std::string& error) {
  fs::path wal = WithSuffix(path, "-wal");
  unsigned char header[32];
  // O_NONBLOCK keeps the open from hanging if the name belongs to a pipe.
  int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  ssize_t n = ::read(fd, header, sizeof header);
  ::close(fd);
  // Shorter than a header, SQLite reads it as empty: no change was ever in it.
  if (n < static_cast<ssize_t>(sizeof header) || JournalHeaderChecks(header)) return std::nullopt;
  fs::path target = WithSuffix(path, "-wal.broken-" + Timestamp());
  std::error_code ec;
  if (!Calls().rename(wal, target, ec)) {
    error = "cannot move " + wal.string() + ": " + ec.message();
    return std::nullopt;
  }
  // The "-shm" file indexes the journal just moved, and SQLite builds a new one when needed.
  if (Exists(WithSuffix(path, "-shm"))) Calls().remove(WithSuffix(path, "-shm"), ec);
  MakeDurable(FolderOf(path), error);
  return target;
}

bool MakeDurable(const fs::path& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || Calls().fsync(fd) != 0) {
    // The message is built before the close, which could change errno.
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
  // False can also mean that the rename was done but its flush failed, so `from` may already be
  // gone.
  return MakeDurable(FolderOf(path), error);
}

bool FinishEarlierRecovery(const fs::path& path, std::optional<fs::path>& movedAside, std::string& error) {
  if (Exists(Unfinished(path)) && !RemoveWithJournals(Unfinished(path), error)) return false;
  fs::path recovered = Recovered(path);
  if (!Exists(recovered)) return true;
  // A leftover journal alone is reason enough to move the set: SQLite would otherwise find it
  // beside the recovered file, to which it does not belong.
  if (Exists(path) || Exists(WithSuffix(path, "-wal")) || Exists(WithSuffix(path, "-shm"))) {
    movedAside = MoveAside(path, error);
    if (!movedAside) return false;
  }
  // The damaged set has been moved and flushed by now. If a run stops here, the next finds the
  // recovered file with nothing in its way and only has to rename it.
  if (!PutInPlace(recovered, path, error)) return false;
  Log::Error("prefs: finished the recovery of a damaged profile that an earlier run was stopped in: " +
             path.string() + " now holds the rows carried from it" +
             (movedAside ? " (the damaged file is kept as " + movedAside->string() + ")" : std::string()));
  return true;
}

}  // namespace engine::profile_files
