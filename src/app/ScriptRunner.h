#pragma once
// Runs an automation script: one command a line, '#' starts a comment. Commands drive the game
// as a player would and check what it shows; the first failure stops the run with
// "script:LINE: message".

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class ScriptRunner {
 public:
  // Runs one frame of the game; answers false when the game has to stop (window closed).
  using StepFn = std::function<bool()>;
  struct Line {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
  };
  // A command's work; returns an empty string on success, else the failure.
  using Handler = std::function<std::string(const Line&)>;

  ScriptRunner(engine::Engine& engine, StepFn step, float frameSeconds);

  // Adds or replaces a command; `minArgs`/`maxArgs` are checked before the script starts.
  void AddCommand(std::string name, int minArgs, int maxArgs, Handler handler);

  // Reads and checks the whole script first, then runs it. Returns the exit code.
  int Run(const std::filesystem::path& file);
  int Run(const std::string& text, const std::string& name);

  // Runs frames until `done` answers true or `seconds` of game time pass; false on time-out.
  bool RunUntil(const std::function<bool()>& done, float seconds);
  // The object at PATH: the first name as SceneObject::Find finds it, the rest child by child.
  // Alternatives may be separated by '|'.
  static engine::SceneObject* FindPath(const std::string& path);
  // The same walk, with the candidates for each alternative's first name given by `firsts`.
  using FirstNameLookup = std::function<std::vector<engine::SceneObject*>(const std::string& name)>;
  static engine::SceneObject* FindPathWith(const std::string& path, const FirstNameLookup& firsts);
  // A finite decimal number, the whole word.
  static bool ParseFloat(const std::string& word, float& out);

  float frameSeconds() const { return frameSeconds_; }
  bool Frame() { return step_(); }

 private:
  struct Command {
    int minArgs, maxArgs;
    Handler handler;
  };
  void AddBuiltins();

  engine::Engine& engine_;
  StepFn step_;
  float frameSeconds_;
  bool quit_ = false;
  std::map<std::string, Command> commands_;
};

}  // namespace app
