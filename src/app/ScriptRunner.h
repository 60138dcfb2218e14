#pragma once
// Runs an automation script: one command a line, '#' starts a comment. Commands drive the game
// as a player would and check what it shows; the first failure stops the run with
// "script:LINE: message". The whole script is read and every argument of every line checked
// before the first line runs, so a typo on line 90 does not cost the 89 lines before it.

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
  // Checks a line's arguments before the script runs; an empty string when they are good.
  using Check = std::function<std::string(const Line&)>;

  // Longest game time one wait may ask for, and most frames one `frames` line may run.
  static constexpr float kMaxWaitSeconds = 86400.f;
  static constexpr long long kMaxFrames = 5'184'000;  // a day at 60 frames a second

  ScriptRunner(engine::Engine& engine, StepFn step, float frameSeconds);

  // Adds or replaces a command; `minArgs`/`maxArgs` and `check` run before the script starts.
  void AddCommand(std::string name, int minArgs, int maxArgs, Handler handler);
  void AddCommand(std::string name, int minArgs, int maxArgs, Check check, Handler handler);
  // When this answers true the running line stops with "interrupted" (Ctrl-C, SIGTERM).
  void SetInterruptCheck(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

  // Reads and checks the whole script (a regular file of at most 16 MB); an error is printed
  // as "script:LINE: message" (or names the file) and answers false. Nothing runs.
  bool Load(const std::filesystem::path& file);
  bool Load(const std::string& text, const std::string& name);
  // The same check without printing: the first error as "script:LINE: message", or empty.
  std::string CheckScript(const std::string& text);
  // Runs the loaded script. Returns the exit code: 0, 1 at a failure, 130 when interrupted.
  int RunLoaded();
  // Load and run in one.
  int Run(const std::filesystem::path& file);
  int Run(const std::string& text, const std::string& name);

  // Checks shared by commands: a number from `min` to `max`, a scene-object path (alternatives
  // split by '|', names split by '/', none empty). Empty strings when good.
  static std::string CheckNumber(const std::string& word, const char* what, float min, float max);
  static std::string CheckPath(const std::string& path);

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
  // Runs one frame; false when the game has to stop or was interrupted.
  bool Frame();

 private:
  struct Command {
    int minArgs, maxArgs;
    Check check;
    Handler handler;
  };
  void AddBuiltins();
  void AddSceneCommands();
  std::string CheckLine(const Line& line) const;
  bool Interrupted() const { return interrupted_ && interrupted_(); }

  engine::Engine& engine_;
  StepFn step_;
  float frameSeconds_;
  bool quit_ = false;
  std::map<std::string, Command> commands_;
  std::vector<Line> lines_;
  std::function<bool()> interrupted_;
};

}  // namespace app
