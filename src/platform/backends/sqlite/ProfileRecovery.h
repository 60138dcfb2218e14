#pragma once
// The file steps of recovering a damaged profile, ordered so that a kill at any instant leaves
// the progress in the profile or where the next start finds it:
//   1. the rows that can be read are written to PATH.new, made durable, and PATH.new is renamed
//      to PATH.recovered (a whole copy now exists under a name of its own);
//   2. the damaged file is moved aside (its -wal and -shm first, then the file itself);
//   3. PATH.recovered is renamed to PATH.
// A start that finds PATH.recovered completes steps 2 and 3; a PATH.new it finds was cut short
// while the damaged file was still in place, and is removed (the recovery then runs again).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

namespace profile_files {

// The system calls of these steps. A test replaces them to fail one of them; the game keeps
// the ones given here (std::filesystem's rename and remove, fsync).
struct FileCalls {
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code&)>
      rename;
  std::function<bool(const std::filesystem::path&, std::error_code&)> remove;
  std::function<int(int fd)> fsync;
};
FileCalls& Calls();

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix);
inline std::filesystem::path Unfinished(const std::filesystem::path& path) {
  return WithSuffix(path, ".new");
}
inline std::filesystem::path Recovered(const std::filesystem::path& path) {
  return WithSuffix(path, ".recovered");
}

// Removes a file with its -wal and -shm; false with `error` when one cannot be removed.
bool RemoveWithJournals(const std::filesystem::path& path, std::string& error);
// Moves the file and its -wal and -shm files to PATH.broken-<UTC time>; none (with `error`) when
// it cannot. Journals move first, so the file never stands without its own journal beside a new
// one; a file that cannot follow its journals puts them back. `untouched`, when given, says on
// failure whether every file is still where it was (false once a rename stands: the flush of the
// folder failed after it, or a journal could not be put back).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error,
                                               bool* untouched = nullptr);
// A -wal beside the profile whose header does not check (its magic number, version or checksum):
// SQLite would drop all of it without a word. Moved to PATH-wal.broken-<UTC time> (the -shm
// with it, which indexes that journal), so its bytes are kept; the answer names where, or is
// none when the journal is sound or absent. `error` is set when it cannot be moved.
std::optional<std::filesystem::path> SetDamagedJournalAside(const std::filesystem::path& path,
                                                            std::string& error);
// Flushes a file's content, or a folder's names (after a rename), to the disk; false with `error`.
bool MakeDurable(const std::filesystem::path& path, std::string& error);
// Renames the finished copy to `path` and makes the rename durable.
bool PutInPlace(const std::filesystem::path& from, const std::filesystem::path& path, std::string& error);

// Completes a recovery an earlier run was cut short in; false (with `error`) when the files are
// there but cannot be moved. `movedAside` is set when a damaged file was moved now.
bool FinishEarlierRecovery(const std::filesystem::path& path,
                           std::optional<std::filesystem::path>& movedAside, std::string& error);

}  // namespace profile_files

}  // namespace engine
