// Writes profiles for the crash-safety test, which kills it with SIGKILL at random moments.
//   profile_writer first-runs DIR   starts the game's profile on fresh stores DIR/0, DIR/1, ...
//                                   one after another (the real first run: catalog, GAME, a frame)
//   profile_writer purchases DIR    buys on DIR/prefs.sqlite3 again and again: coins, the owned
//                                   list and the current car change together in one batch, and
//                                   the number of each purchase is printed once it is stored
//   profile_writer recover DIR      opens DIR/prefs.sqlite3 (a damaged profile: the rows that can
//                                   be read are carried into a new one) and prints 1 when done

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Backends.h"
#include "content/Content.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

int FirstRuns(const fs::path& dir) {
  fs::create_directories(dir);
  std::puts("ready");
  std::fflush(stdout);
  for (int i = 0;; ++i) {
    fs::path run = dir / std::to_string(i);
    fs::create_directories(run);
    auto store = engine::SqliteStore::Open(run / "prefs.sqlite3");
    if (!store) return 1;
    engine::Engine engine(1);
    engine.SetStore(std::move(store));
    app::InstallHeadless(engine);
    content::RegisterAll(engine);
    content::CreateSurvivors();
    engine.RunFrame(1.f / 60);
  }
}

int Purchases(const fs::path& dir) {
  auto store = engine::SqliteStore::Open(dir / "prefs.sqlite3");
  if (!store) return 1;
  std::puts("ready");
  std::fflush(stdout);
  std::string owned = "0,";
  for (int n = 1;; ++n) {
    owned += std::to_string(n % 10) + ",";
    if (owned.size() > 200) owned = "0,";
    bool saved = store->Batch([&] {
      store->SetInt("QP_Coins", 1'000'000 - n);
      store->SetString("QP_CarsOwned", owned);
      store->SetInt("QP_Car", n);
    });
    if (!saved) return 1;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}

int Recover(const fs::path& dir) {
  std::puts("ready");
  std::fflush(stdout);
  auto store = engine::SqliteStore::Open(dir / "prefs.sqlite3");
  if (!store) return 1;
  std::puts("1");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: profile_writer first-runs|purchases|recover DIR\n");
    return 2;
  }
  engine::Log::SetEcho(false);
  std::string mode = argv[1];
  if (mode == "first-runs") return FirstRuns(argv[2]);
  if (mode == "purchases") return Purchases(argv[2]);
  if (mode == "recover") return Recover(argv[2]);
  return 2;
}
