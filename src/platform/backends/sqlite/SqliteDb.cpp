#include "platform/backends/sqlite/SqliteDb.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/engine/core/Log.h"

namespace engine {

SqliteDb::~SqliteDb() {
  if (handle_) sqlite3_close_v2(handle_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

SqliteDb::Fault SqliteDb::Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Fault::None;
    // What the system or another process refuses: permission, a read-only place, a full disk, a
    // path it cannot reach, a lock held by another copy of the game.
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
      return Fault::Unavailable;
    // Anything else comes from what the file holds: not a database, a damaged page, a schema the
    // store does not know ("no such column"), sizes no sound file has ("string or blob too big"),
    // or a damaged schema that SQLite answers with "out of memory". A file set aside is kept.
    default:
      return Fault::Damaged;
  }
}

bool SqliteDb::Fail(int rc) {
  code_ = rc;
  fault_ = Classify(rc);
  if (fault_ == Fault::None) fault_ = Fault::Unavailable;
  cause_ = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc);
  int err = handle_ ? sqlite3_system_errno(handle_) : 0;
  if (err != 0 && fault_ == Fault::Unavailable) cause_ += std::string(" (") + std::strerror(err) + ")";
  if ((rc & 0xff) == SQLITE_NOMEM) cause_ = "its tables cannot be read (" + cause_ + ")";
  if ((rc & 0xff) == SQLITE_READONLY && PlaceIsWritable()) {
    fault_ = Fault::Damaged;
    cause_ = "its header does not let it be written (" + cause_ + ")";
  }
  return false;
}

bool SqliteDb::Fail(Fault fault, std::string cause) {
  code_ = 0;
  fault_ = fault;
  cause_ = std::move(cause);
  return false;
}

bool SqliteDb::PlaceIsWritable() const {
  std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
  return access(path_.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

namespace {

// SQLite keeps a file's full name in buffers of 512 bytes. A longer path is opened through the
// folder's descriptor instead (/proc/self/fd/N/NAME, which the kernel resolves), by a VFS that
// takes names as given rather than resolving them back into the long path.
constexpr std::size_t kLongestDirectPath = 400;

int NameAsGiven(sqlite3_vfs*, const char* name, int size, char* out) {
  std::size_t n = std::strlen(name);
  if (n + 1 > static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, n + 1);
  return SQLITE_OK;
}

const char* ThroughFolderVfs() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs v = *sqlite3_vfs_find("unix");
    v.zName = "nc-through-folder";
    v.xFullPathname = &NameAsGiven;
    return v;
  }();
  static bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

}  // namespace

bool SqliteDb::Open(const std::filesystem::path& path, bool create) {
  path_ = path;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  std::string name = path.string();
  const char* vfs = nullptr;
  if (name.size() > kLongestDirectPath) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
      return Fail(Fault::Unavailable,
                  "cannot open the folder " + folder.string() + ": " + std::strerror(errno));
    name = "/proc/self/fd/" + std::to_string(folderFd_) + "/" + path.filename().string();
    vfs = ThroughFolderVfs();
  }
  int rc = sqlite3_open_v2(name.c_str(), &handle_, flags, vfs);
  if (rc != SQLITE_OK) return Fail(rc);
  sqlite3_extended_result_codes(handle_, 1);
  // A file that SQLite could only open read-only (its mode, or a read-only mount) cannot keep the
  // player's progress: that is the place's fault, not the file's.
  if (sqlite3_db_readonly(handle_, "main") == 1)
    return Fail(Fault::Unavailable, "the file can be read but not written");
  sqlite3_busy_handler(handle_, &SqliteDb::OnBusy, this);
  return true;
}

namespace {

// A path as a file: URI, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (unsigned char c : std::filesystem::absolute(path).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    }
  }
  return uri;
}

}  // namespace

bool SqliteDb::OpenToRead(const std::filesystem::path& path, bool immutable) {
  path_ = path;
  std::string uri = FileUri(path) + (immutable ? "?immutable=1" : "?mode=ro");
  int rc = sqlite3_open_v2(uri.c_str(), &handle_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  sqlite3_extended_result_codes(handle_, 1);
  sqlite3_busy_handler(handle_, &SqliteDb::OnBusy, this);
  AllowWaiting(std::chrono::milliseconds(2000));
  return true;
}

void SqliteDb::AllowWaiting(std::chrono::milliseconds budget) {
  waitUntil_ = std::chrono::steady_clock::now() + budget;
}

int SqliteDb::OnBusy(void* self, int attempts) {
  auto now = std::chrono::steady_clock::now();
  auto* db = static_cast<SqliteDb*>(self);
  auto until = db->waitUntil_;
  if (now >= until) return 0;
  if (attempts == 0 && !db->waitNote_.empty()) Log::Info(db->waitNote_);
  std::this_thread::sleep_for(
      std::min<std::chrono::steady_clock::duration>(until - now, std::chrono::milliseconds(5)));
  return 1;
}

bool SqliteDb::Exec(const char* sql) {
  int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(rc);
}

sqlite3_stmt* SqliteDb::Prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(handle_, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    Fail(rc);
    return nullptr;
  }
  return s;
}

}  // namespace engine
