// The automation script reader and every command's argument check, on arbitrary text. Nothing
// runs: a script that passes the check would drive the game, which is the end-to-end tests' job.

#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "app/PlayerCommands.h"
#include "app/ScriptRunner.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace {

struct Runner {
  Runner() {
    engine::Log::SetEcho(false);
    engine.scenes().Register(0, "Menu", [] {});
    engine.scenes().Register(1, "Track0", [] {});
    app::AddPlayerCommands(runner, engine);
  }
  engine::Engine engine;
  app::ScriptRunner runner{engine, [] { return false; }, 1.f / 60};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Runner r;
  r.runner.CheckScript(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
