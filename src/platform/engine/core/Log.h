#pragma once
// The game's log and error log. Lines go to standard error and to every installed sink.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Error(std::string_view text);

  // Sinks receive every line with its exact text. Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Whether lines are echoed to standard error (on by default; benchmarks turn it off).
  static void SetEcho(bool echo);
};

}  // namespace engine
