#include "app/ScriptRunner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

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
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, StepFn step, float frameSeconds)
    : engine_(engine), step_(std::move(step)), frameSeconds_(frameSeconds) {
  AddBuiltins();
}

void ScriptRunner::AddCommand(std::string name, int minArgs, int maxArgs, Handler handler) {
  commands_[std::move(name)] = Command{minArgs, maxArgs, std::move(handler)};
}

bool ScriptRunner::ParseFloat(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

SceneObject* ScriptRunner::FindPathWith(const std::string& path, const FirstNameLookup& firsts) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t bar = path.find('|', start);
    std::string alt = path.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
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
  const double end = engine_.clock().time + seconds;
  while (!done()) {
    if (engine_.clock().time >= end - 1e-9) return false;
    if (!step_()) return false;
  }
  return true;
}

void ScriptRunner::AddBuiltins() {
  AddCommand("wait", 1, 1, [this](const Line& l) -> std::string {
    float seconds = 0;
    if (!ParseFloat(l.args[0], seconds) || seconds < 0)
      return "wait takes seconds, not \"" + l.args[0] + "\"";
    long frames = std::lround(std::ceil(seconds / frameSeconds_ - 1e-4));
    for (long i = 0; i < frames; ++i)
      if (!step_()) return "the game stopped";
    return {};
  });
  AddCommand("frames", 1, 1, [this](const Line& l) -> std::string {
    long long n = 0;
    if (!ParseInt(l.args[0], n) || n < 0) return "frames takes a whole number, not \"" + l.args[0] + "\"";
    for (long long i = 0; i < n; ++i)
      if (!step_()) return "the game stopped";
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
      std::string have = std::holds_alternative<std::int32_t>(e.value)
                             ? std::to_string(std::get<std::int32_t>(e.value))
                             : std::get<std::string>(e.value);
      if (have != want) return "expected " + key + " = " + want + ", but it is " + have;
      return {};
    }
    return "expected " + key + " = " + want + ", but the key is not set";
  });
  AddCommand("quit", 0, 0, [this](const Line&) -> std::string {
    quit_ = true;
    return {};
  });
}

int ScriptRunner::Run(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "script: cannot read %s\n", file.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Run(text.str(), file.string());
}

int ScriptRunner::Run(const std::string& text, const std::string& name) {
  (void)name;
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::vector<std::string> words;
    if (!SplitWords(raw, words)) {
      std::fprintf(stderr, "script:%d: a quote is not closed\n", number);
      return 1;
    }
    if (words.empty()) continue;
    Line line{number, words[0], {words.begin() + 1, words.end()}};
    auto it = commands_.find(line.command);
    if (it == commands_.end()) {
      std::fprintf(stderr, "script:%d: unknown command \"%s\"\n", number, line.command.c_str());
      return 1;
    }
    int n = static_cast<int>(line.args.size());
    if (n < it->second.minArgs || n > it->second.maxArgs) {
      std::fprintf(stderr, "script:%d: %s takes %d to %d arguments, not %d\n", number, line.command.c_str(),
                   it->second.minArgs, it->second.maxArgs, n);
      return 1;
    }
    lines.push_back(std::move(line));
  }
  for (const Line& line : lines) {
    std::string error = commands_.at(line.command).handler(line);
    if (!error.empty()) {
      std::fprintf(stderr, "script:%d: %s\n", line.number, error.c_str());
      return 1;
    }
    if (quit_) break;
  }
  return 0;
}

}  // namespace app
