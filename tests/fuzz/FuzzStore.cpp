// The profile store's loader on arbitrary file contents. Whatever the file holds, in a folder the
// game may write, the store opens (the file as it is, or its readable rows carried into a new
// one), takes a write, and opens again cleanly.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

fs::path ScratchDir() {
  engine::Log::SetEcho(false);
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  static fs::path dir = base / ("nc-fuzz-store-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  });
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = ScratchDir();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
  const fs::path file = dir / "prefs.sqlite3";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = engine::SqliteStore::Open(file);
    if (!store) std::abort();  // a damaged file must never keep the game from starting
    store->Entries();
    store->SetInt("QP_Coins", 2500);
  }
  auto again = engine::SqliteStore::Open(file);
  if (!again || again->movedAside() || again->GetInt("QP_Coins", 0) != 2500) std::abort();
  return 0;
}
