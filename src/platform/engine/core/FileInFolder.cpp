/*
 * Decides whether a name in the data folder may be used, refusing a symbolic link that leads
 * outside that folder or to anything but a regular file.
 */
#include "platform/engine/core/FileInFolder.h"

#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Both paths canonical.
bool IsInside(const fs::path& file, const fs::path& folder) {
  fs::path rel = file.lexically_relative(folder);
  // Compares whole path components, so /data2/x against /data gives ../data2/x and is outside,
  // where a plain text prefix test would accept it.
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::string FileInFolderProblem(const fs::path& path, const fs::path& folder, fs::path* resolved) {
  // Set before the checks, so every early return, refusals included, leaves the name as given
  // here.
  if (resolved) *resolved = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};  // absent: it is made in the folder
  if (S_ISREG(st.st_mode)) return {};
  if (!S_ISLNK(st.st_mode)) return path.string() + " is not a regular file";
  std::error_code ec;
  fs::path target = fs::canonical(path, ec);
  if (ec) return {};  // a link to nothing: the caller names that cause
  fs::path home = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return "cannot reach the folder " + folder.string() + ": " + ec.message();
  if (!IsInside(target, home))
    return path.string() + " is a symbolic link to " + target.string() + ", outside the data folder " +
           home.string();
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return path.string() + " leads to " + target.string() + ", which is not a regular file";
  if (resolved) *resolved = target;
  return {};
}

}  // namespace engine
