#pragma once
// One copy of the game owns a data folder: an exclusive advisory lock (flock) on a lock file in
// the folder, held for as long as this object lives. The kernel lets go of it when the process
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
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
