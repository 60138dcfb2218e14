/*
 * Passes each line on within the call itself, first to standard error if echo is on, then to the
 * sinks in order of id. All calls share one state, built on first use, so logging also works
 * during static initialisation.
 */
#include "platform/engine/core/Log.h"

#include <cstdio>
#include <map>
#include <string>

namespace engine {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.echo) {
    // The prefix and newline belong to the echo alone.
    std::string line = level == LogLevel::Error ? "error: " : "";
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks.emplace(s.nextId, std::move(sink));
  // Ids only count up, so a removed sink's id is not handed out again.
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}
void Log::SetEcho(bool echo) {
  State().echo = echo;
}

}  // namespace engine
