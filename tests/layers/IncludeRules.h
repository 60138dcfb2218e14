#pragma once
// The layers of the source tree, checked from the #include lines of every file under src/:
// third-party headers (SDL, OpenGL and libepoxy, Bullet, SQLite, stb, toml++) only in
// src/platform/backends and src/app, the browser's (emscripten) only in src/platform/backends/web
// and the entry point src/app/main.cpp; the engine sees no game, content or app header; the game
// sees no content or app header, and inside it data is below race and services, race below
// race_ui, services below race_ui and menu; content sees no app header.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Violation {
  std::string file;  // relative to the project, "src/data/GAME.cpp"
  int line = 0;
  std::string header;
  std::string rule;

  std::string Describe() const { return file + ":" + std::to_string(line) + ": " + header + ": " + rule; }
};

// The rule that `header` breaks when included from `file` (a project-relative path), or "".
std::string BrokenRule(std::string_view file, std::string_view header);
// The included headers of one file's text, with their lines ("sqlite3.h", "content/Content.h").
std::vector<std::pair<int, std::string>> Includes(std::string_view text);
// Every violation in the .h and .cpp files below `projectRoot`/src.
std::vector<Violation> ScanTree(const std::filesystem::path& projectRoot);

}  // namespace layers
