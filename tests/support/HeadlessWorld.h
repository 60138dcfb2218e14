#pragma once
// A headless engine for tests: a fixed 1/60 s frame, an in-memory store, and a log sink that
// keeps every line.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      (level == engine::LogLevel::Error ? errors : lines).emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::RemoveSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(std::string_view text) const {
    for (auto& l : lines)
      if (l == text) return true;
    return false;
  }
  int Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines) n += l == text;
    return n;
  }

  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  int id_ = 0;
};

class HeadlessWorld {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit HeadlessWorld(std::uint64_t seed = 1) : engine(seed) { engine::Log::SetEcho(false); }
  ~HeadlessWorld() { engine::Log::SetEcho(true); }

  void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(seconds);
  }
  // Runs frames for that many seconds of unscaled time.
  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // From now on something draws the frames, as a window would, so what is only seen moves too.
  void DrawFrames() {
    struct Drawing final : engine::EngineSystem {
      engine::SystemOrder order() const override { return engine::SystemOrder::Renderer; }
    };
    engine.AddSystem(std::make_unique<Drawing>());
  }

  LogCapture log;
  engine::Engine engine;
};

}  // namespace testing_support
