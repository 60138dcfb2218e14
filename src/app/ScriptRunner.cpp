/*
 * Runs a text script, one command a line, against the engine. A script is split into words and
 * checked as a whole before its first command runs, so a mistake near the end is reported before
 * the game has been touched. Commands sit in a table with their argument counts, an optional check
 * and a handler; the constructor adds the built-in ones, and others must be added before a script
 * using them is loaded. Handlers let game time pass through Frame, and report failure by returning
 * a message, where an empty string means success.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/TextFile.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace app {

using engine::SceneObject;

namespace {

// Splits a line into words at white space; "double quotes" keep a word with spaces together
// (a path such as "Waypoints Container/Waypoint 0"), and '#' outside quotes starts a comment.
// Returns false for a quote that is not closed.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
  std::string word;
  // inWord is kept apart from word so that "" still counts as a word, an empty one. Quotes may
  // also open inside a word: a"b c"d gives ab cd.
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        word += c;
    } else if (c == '"') {
      quoted = inWord = true;
    } else if (c == '#') {
      break;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return !quoted;
}

bool ParseInt(const std::string& s, long long& out) {
  // The number must fill the whole word: "12x" fails because parsing stops early, and a value too
  // large for long long fails with an error code.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string Shown(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string CheckCount(const std::string& word) {
  long long n = 0;
  if (ParseInt(word, n) && n >= 0 && n <= ScriptRunner::kMaxFrames) return {};
  return "frames takes a whole number from 0 to " + std::to_string(ScriptRunner::kMaxFrames) + ", not \"" +
         word + "\"";
}

constexpr std::size_t kMaxPathChars = 1024;

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, StepFn step, float frameSeconds)
    : engine_(engine), step_(std::move(step)), frameSeconds_(frameSeconds) {
  AddBuiltins();
}

void ScriptRunner::AddCommand(std::string name, int minArgs, int maxArgs, Handler handler) {
  // Adding a name that is already in the table replaces the earlier command.
  commands_[std::move(name)] = Command{minArgs, maxArgs, nullptr, std::move(handler)};
}

void ScriptRunner::AddCommand(std::string name, int minArgs, int maxArgs, Check check, Handler handler) {
  commands_[std::move(name)] = Command{minArgs, maxArgs, std::move(check), std::move(handler)};
}

bool ScriptRunner::Frame() {
  // Asked before and after the step, so no frame starts once interrupted, and an interruption
  // during the step also counts as a stop.
  if (Interrupted()) return false;
  return step_() && !Interrupted();
}

std::string ScriptRunner::CheckNumber(const std::string& word, const char* what, float min, float max) {
  float v = 0;
  if (ParseFloat(word, v) && v >= min && v <= max) return {};
  return std::string(what) + " from " + Shown(min) + " to " + Shown(max) + ", not \"" + word + "\"";
}

std::string ScriptRunner::CheckPath(const std::string& path) {
  if (path.empty()) return "a path cannot be empty";
  if (path.size() > kMaxPathChars)
    return "a path has at most " + std::to_string(kMaxPathChars) + " characters";
  for (unsigned char c : path)
    if (c < ' ' || c == 0x7f) return "a path cannot hold control characters";
  std::size_t start = 0;
  // The <= lets the loop look once more after a final separator: for "a/" start becomes 2, the
  // size, and the empty name there is refused. For "a" start also becomes 2, past the size of 1,
  // and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("|/", start);
    if (end == std::string::npos) end = path.size();
    if (end == start) return "\"" + path + "\" has an empty name (check the '/' and '|')";
    start = end + 1;
  }
  return {};
}

bool ScriptRunner::ParseFloat(const std::string& word, float& out) {
  // from_chars also accepts "inf" and "nan", hence the isfinite test. `out` may have been changed
  // even when the answer is false: "1x" leaves 1 in it.
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && p == word.data() + word.size() && std::isfinite(out);
}

// Alternatives are tried from left to right. "A/B/C|D" asks `firsts` for A, looks for "B/C" below
// each object it gives, and goes on to D only when none has it. Several objects may share the
// first name, so one without the child does not end the search.
SceneObject* ScriptRunner::FindPathWith(const std::string& path, const FirstNameLookup& firsts) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t bar = path.find('|', start);
    std::string alt = path.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // After the last alternative, start is put past the size to end the loop.
    start = bar == std::string::npos ? path.size() + 1 : bar + 1;
    std::size_t slash = alt.find('/');
    for (SceneObject* first : firsts(alt.substr(0, slash))) {
      if (slash == std::string::npos) return first;
      if (engine::Transform* t = first->transform().Find(alt.substr(slash + 1))) return &t->sceneObject();
    }
  }
  return nullptr;
}

SceneObject* ScriptRunner::FindPath(const std::string& path) {
  return FindPathWith(path, [](const std::string& name) {
    SceneObject* o = SceneObject::Find(name);
    return o ? std::vector<SceneObject*>{o} : std::vector<SceneObject*>{};
  });
}

bool ScriptRunner::RunUntil(const std::function<bool()>& done, float seconds) {
  // The limit is in the engine's clock time, not real time. The condition is tested before the
  // limit, so one that already holds costs no frame, and one that comes true in the last frame
  // still counts. The small slack keeps rounding in the clock from adding a frame.
  const double end = engine_.clock().time + seconds;
  while (!done()) {
    if (engine_.clock().time >= end - 1e-9) return false;
    if (!Frame()) return false;
  }
  return true;
}

void ScriptRunner::AddBuiltins() {
  AddCommand(
      "wait", 1, 1,
      [](const Line& l) { return CheckNumber(l.args[0], "wait takes seconds", 0, kMaxWaitSeconds); },
      [this](const Line& l) -> std::string {
        float seconds = 0;
        ParseFloat(l.args[0], seconds);
        // Part of a frame is rounded up to a whole one, while the slack absorbs float error: a
        // quotient of 6.5 runs 7 frames, but 6.00001 runs 6, not 7.
        auto frames = static_cast<long long>(std::ceil(seconds / frameSeconds_ - 1e-4));
        for (long long i = 0; i < frames; ++i)
          if (!Frame()) return "the game stopped";
        return {};
      });
  AddCommand(
      "frames", 1, 1, [](const Line& l) { return CheckCount(l.args[0]); },
      [this](const Line& l) -> std::string {
        long long n = 0;
        // The result can be ignored, since CheckCount accepted this word before the script began.
        ParseInt(l.args[0], n);
        for (long long i = 0; i < n; ++i)
          if (!Frame()) return "the game stopped";
        return {};
      });
  AddCommand("expect-scene", 1, 1, [this](const Line& l) -> std::string {
    const std::string& active = engine_.scenes().activeName();
    if (active != l.args[0]) return "expected scene " + l.args[0] + ", but the scene is " + active;
    return {};
  });
  AddCommand("expect-pref", 2, 2, [this](const Line& l) -> std::string {
    const std::string& key = l.args[0];
    const std::string& want = l.args[1];
    for (auto& e : engine_.store().Entries()) {
      if (e.key != key) continue;
      // Values are compared as text, so a stored 7 matches "7" but not "07".
      std::string have = std::holds_alternative<std::int32_t>(e.value)
                             ? std::to_string(std::get<std::int32_t>(e.value))
                             : std::get<std::string>(e.value);
      if (have != want) return "expected " + key + " = " + want + ", but it is " + have;
      return {};
    }
    return "expected " + key + " = " + want + ", but the key is not set";
  });
  AddCommand("quit", 0, 0, [this](const Line&) -> std::string {
    // Only sets a flag; RunLoaded looks at it once the handler has returned.
    quit_ = true;
    return {};
  });
  AddSceneCommands();
}

void ScriptRunner::AddSceneCommands() {
  // "load 3" or "load Track2": the scene loads at the end of the next frame, as any load does,
  // and that frame is run, so the next line already sees the new scene.
  auto index = [this](const std::string& word) {
    long long n = -1;
    // A word that is a whole number is taken as a build index and is not tried as a name, even
    // when it is out of range.
    if (ParseInt(word, n)) return n >= 0 && n < engine_.scenes().count() ? static_cast<int>(n) : -1;
    return engine_.scenes().IndexOf(word);
  };
  AddCommand(
      "load", 1, 1,
      [index](const Line& l) -> std::string {
        return index(l.args[0]) >= 0 ? ""
                                     : "load takes a scene name or build index, not \"" + l.args[0] + "\"";
      },
      [this, index](const Line& l) -> std::string {
        if (!engine_.scenes().RequestLoad(index(l.args[0]))) return "cannot load " + l.args[0];
        return Frame() ? "" : "the game stopped";
      });
}

std::string ScriptRunner::CheckLine(const Line& line) const {
  auto it = commands_.find(line.command);
  if (it == commands_.end()) return "unknown command \"" + line.command + "\"";
  int n = static_cast<int>(line.args.size());
  // The count is tested before the command's own check runs, which is why checks and handlers may
  // index args up to minArgs without looking.
  if (n < it->second.minArgs || n > it->second.maxArgs)
    return line.command + " takes " + std::to_string(it->second.minArgs) + " to " +
           std::to_string(it->second.maxArgs) + " arguments, not " + std::to_string(n);
  return it->second.check ? it->second.check(line) : std::string();
}

bool ScriptRunner::Load(const std::filesystem::path& file) {
  std::string text, error;
  TextFile::Result read = TextFile::Read(file, text, error);
  if (read != TextFile::Result::Read) {
    // The joined message is a temporary that lives until fprintf returns, so its c_str() stays
    // valid for the call.
    std::fprintf(stderr, "script: %s\n",
                 read == TextFile::Result::Missing
                     ? ("cannot read " + file.string() + ": no such file").c_str()
                     : error.c_str());
    return false;
  }
  return Load(text, file.string());
}

bool ScriptRunner::Load(const std::string& text, const std::string& name) {
  (void)name;
  std::string error = CheckScript(text);
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return error.empty();
}

std::string ScriptRunner::CheckScript(const std::string& text) {
  constexpr std::size_t kLongestLine = 64 * 1024;
  // An error leaves the lines accepted before it in lines_, so RunLoaded belongs only after an
  // empty result.
  lines_.clear();
  quit_ = false;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    // A last line without a newline ends at the end of the text, because find then gives npos and
    // min picks the size.
    std::size_t end = std::min(text.find('\n', start), text.size());
    // Measured before a word of it is split out: a line of megabytes costs nothing to refuse.
    if (end - start > kLongestLine)
      return "script:" + std::to_string(number) + ": the line is longer than " +
             std::to_string(kLongestLine) + " bytes";
    std::string raw = text.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> words;
    if (!SplitWords(raw, words)) return "script:" + std::to_string(number) + ": a quote is not closed";
    // Blank and comment lines are dropped but still counted, so the numbers in messages match the
    // script's text.
    if (words.empty()) continue;
    Line line{number, words[0], {words.begin() + 1, words.end()}};
    if (std::string error = CheckLine(line); !error.empty())
      return "script:" + std::to_string(number) + ": " + error;
    lines_.push_back(std::move(line));
  }
  return {};
}

int ScriptRunner::RunLoaded() {
  for (const Line& line : lines_) {
    // at() finds the command because CheckLine refused unknown names.
    std::string error = commands_.at(line.command).handler(line);
    // Tested before the error: an interrupted Frame makes a handler return "the game stopped",
    // which would otherwise end as 1 instead of 130.
    if (Interrupted()) {
      std::fprintf(stderr, "script:%d: interrupted\n", line.number);
      return 130;
    }
    if (!error.empty()) {
      std::fprintf(stderr, "script:%d: %s\n", line.number, error.c_str());
      return 1;
    }
    if (quit_) break;
  }
  return 0;
}

int ScriptRunner::Run(const std::filesystem::path& file) {
  // A script that fails to load gives the same 1 as a command that fails.
  return Load(file) ? RunLoaded() : 1;
}

int ScriptRunner::Run(const std::string& text, const std::string& name) {
  return Load(text, name) ? RunLoaded() : 1;
}

}  // namespace app
