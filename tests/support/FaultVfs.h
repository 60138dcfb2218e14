#pragma once
// A disk that fails once, on purpose: an SQLite VFS that wraps the system's ("unix") and becomes
// the default while a FaultVfs object lives, plus the system calls of the unix VFS that stat a
// file (so SQLite's own fstat fails as a FUSE getattr or an overloaded disk would) and the
// profile's own file steps (renames, removals, the folder's flush: profile_files::Calls()).
//
// Every call is counted by kind. Arm(kind, n) makes the n-th call of that kind from then on fail
// once, with the error a failing disk gives (an I/O error; for an open, "cannot open"); every
// other call goes through. So a sweep counts the calls of a step once (Arm nothing, read
// counts()), then runs the step again for each kind and each n, each time on the same files.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform/backends/sqlite/ProfileRecovery.h"

namespace testing_support {

class FaultVfs {
 public:
  enum Kind { Open, Read, Write, Sync, Stat, Lock, Truncate, Delete, Rename, kKinds };
  static const char* Name(Kind k) {
    static constexpr std::array<const char*, kKinds> names = {"open", "read",     "write",  "sync",  "stat",
                                                              "lock", "truncate", "delete", "rename"};
    return names[k];
  }

  FaultVfs() {
    real_ = sqlite3_vfs_find("unix");
    vfs_ = *real_;
    vfs_.zName = "nc-fault";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &VOpen;
    vfs_.xDelete = &VDelete;
    vfs_.xAccess = &VAccess;
    self_ = this;
    realStat_ = {real_->xGetSystemCall(real_, "stat"), real_->xGetSystemCall(real_, "fstat"),
                 real_->xGetSystemCall(real_, "lstat")};
    real_->xSetSystemCall(real_, "stat", reinterpret_cast<sqlite3_syscall_ptr>(&SysStat));
    real_->xSetSystemCall(real_, "fstat", reinterpret_cast<sqlite3_syscall_ptr>(&SysFstat));
    real_->xSetSystemCall(real_, "lstat", reinterpret_cast<sqlite3_syscall_ptr>(&SysLstat));
    sqlite3_vfs_register(&vfs_, 1);
    auto& calls = engine::profile_files::Calls();
    saved_ = calls;
    calls.rename = [this](const std::filesystem::path& from, const std::filesystem::path& to,
                          std::error_code& ec) {
      if (Hit(Rename)) return Failed(ec);
      return saved_.rename(from, to, ec);
    };
    calls.remove = [this](const std::filesystem::path& p, std::error_code& ec) {
      if (Hit(Delete)) return Failed(ec);
      return saved_.remove(p, ec);
    };
    calls.fsync = [this](int fd) {
      if (Hit(Sync)) {
        errno = EIO;
        return -1;
      }
      return saved_.fsync(fd);
    };
  }
  ~FaultVfs() {
    engine::profile_files::Calls() = saved_;
    sqlite3_vfs_unregister(&vfs_);
    real_->xSetSystemCall(real_, nullptr, nullptr);  // every system call back to the system's
    self_ = nullptr;
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // From now on, the n-th call of `kind` fails (once); the counts start again from zero.
  void Arm(Kind kind, int n) {
    counts_ = {};
    armedKind_ = kind;
    armedAt_ = n;
    fired_ = false;
  }
  // Counts only.
  void Disarm() {
    counts_ = {};
    armedAt_ = 0;
    fired_ = false;
  }
  const std::array<int, kKinds>& counts() const { return counts_; }
  bool fired() const { return fired_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the unix VFS's file, just after this struct
  };

  bool Hit(Kind kind) {
    int n = ++counts_[kind];
    if (fired_ || armedAt_ == 0 || kind != armedKind_ || n != armedAt_) return false;
    fired_ = true;
    return true;
  }
  static bool Failed(std::error_code& ec) {
    ec = std::make_error_code(std::errc::io_error);
    return false;
  }

  static int SysStat(const char* path, struct stat* st) {
    if (self_ && self_->Hit(Stat)) return (errno = EIO), -1;
    return reinterpret_cast<int (*)(const char*, struct stat*)>(realStat_[0])(path, st);
  }
  static int SysFstat(int fd, struct stat* st) {
    if (self_ && self_->Hit(Stat)) return (errno = EIO), -1;
    return reinterpret_cast<int (*)(int, struct stat*)>(realStat_[1])(fd, st);
  }
  static int SysLstat(const char* path, struct stat* st) {
    if (self_ && self_->Hit(Stat)) return (errno = EIO), -1;
    return reinterpret_cast<int (*)(const char*, struct stat*)>(realStat_[2])(path, st);
  }

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int VOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    if (self_->Hit(Open)) return SQLITE_CANTOPEN;
    int rc = self_->real_->xOpen(self_->real_, name, f->real, flags, outFlags);
    if (rc == SQLITE_OK) f->base.pMethods = Methods(f->real->pMethods);
    return rc;
  }
  static int VDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (self_->Hit(Delete)) return SQLITE_IOERR_DELETE;
    return self_->real_->xDelete(self_->real_, name, syncDir);
  }
  static int VAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (self_->Hit(Stat)) return SQLITE_IOERR_ACCESS;
    return self_->real_->xAccess(self_->real_, name, flags, out);
  }

  // The wrapped file's methods: each forwards to the unix file, the ones a failing disk can
  // fail counted first.
  static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
    static sqlite3_io_methods m{};
    m.iVersion = real->iVersion;
    m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
      if (self_->Hit(Read)) return SQLITE_IOERR_READ;
      return Real(f)->pMethods->xRead(Real(f), buf, n, off);
    };
    m.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
      if (self_->Hit(Write)) return SQLITE_IOERR_WRITE;
      return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      if (self_->Hit(Truncate)) return SQLITE_IOERR_TRUNCATE;
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      if (self_->Hit(Sync)) return SQLITE_IOERR_FSYNC;
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      if (self_->Hit(Stat)) return SQLITE_IOERR_FSTAT;
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    m.xLock = [](sqlite3_file* f, int level) {
      if (self_->Hit(Lock)) return SQLITE_IOERR_LOCK;
      return Real(f)->pMethods->xLock(Real(f), level);
    };
    m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    if (real->iVersion >= 2) {
      m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      };
      m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        if ((flags & SQLITE_SHM_LOCK) && self_->Hit(Lock)) return SQLITE_IOERR_SHMLOCK;
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      };
      m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      m.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
    }
    if (real->iVersion >= 3) {
      m.xFetch = [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), off, n, out);
      };
      m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 off, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), off, p);
      };
    }
    return &m;
  }

  static inline FaultVfs* self_ = nullptr;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  static inline std::array<sqlite3_syscall_ptr, 3> realStat_{};
  engine::profile_files::FileCalls saved_;
  std::array<int, kKinds> counts_{};
  Kind armedKind_ = Open;
  int armedAt_ = 0;
  bool fired_ = false;
};

// Runs `step` once with nothing failing to count its calls, then once for every call of every
// kind with that call failing, each time after `reset` (the same files again); `check` judges
// each run, given the point's name ("write #3"). Stops at the first point a check failed.
// Answers the number of points swept.
// A folder in memory where there is one: a sweep flushes files hundreds of times.
inline std::filesystem::path SweepBase() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path();
}

inline int SweepEveryCall(FaultVfs& disk, const std::function<void()>& reset,
                          const std::function<void()>& step,
                          const std::function<void(const std::string& point)>& check) {
  reset();
  disk.Disarm();
  step();
  auto counts = disk.counts();
  std::string kinds;
  for (int k = 0; k < FaultVfs::kKinds; ++k)
    kinds += std::string(k ? ", " : "") + FaultVfs::Name(static_cast<FaultVfs::Kind>(k)) + " " +
             std::to_string(counts[k]);
  std::printf("calls to fail: %s\n", kinds.c_str());
  int points = 0;
  for (int k = 0; k < FaultVfs::kKinds; ++k) {
    for (int n = 1; n <= counts[k]; ++n) {
      reset();
      disk.Arm(static_cast<FaultVfs::Kind>(k), n);
      step();
      bool fired = disk.fired();
      disk.Disarm();
      check(std::string(FaultVfs::Name(static_cast<FaultVfs::Kind>(k))) + " #" + std::to_string(n) +
            (fired ? "" : " (not reached)"));
      ++points;
      if (::testing::Test::HasFailure()) return points;
    }
  }
  return points;
}

}  // namespace testing_support
