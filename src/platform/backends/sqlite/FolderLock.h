#pragma once
// One copy of the game owns a data folder: an exclusive advisory lock (flock) on the folder
// itself, which no other program can delete from under the game while the profile is in it, and
// one on a lock file in it (for tools that look for one), held for as long as this object lives.
// A lock file deleted while the game runs is made again by the next copy, which still finds the
// folder's lock held. The kernel lets go of it when the process
// ends in any way, a crash or a kill included, so a stale lock file never keeps the game out.
// The descriptor is closed on exec: a program the game starts (the URL opener) does not inherit
// the lock.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "nitro-circuit.lock";

  // Takes the lock of `folder`. None with `error` set when another process holds it ("Another
  // copy of Nitro Circuit is using FOLDER") or the lock file cannot be opened (its path and cause).
  static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, std::string& error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FolderLock(int folderFd, int fileFd) : folderFd_(folderFd), fileFd_(fileFd) {}
  int folderFd_ = -1;
  int fileFd_ = -1;
};

}  // namespace engine
