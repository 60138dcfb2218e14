#include "layers/IncludeRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace layers {
namespace {

enum class Layer { Backend, App, Engine, Game, Content, Other };

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

Layer LayerOf(std::string_view file) {
  if (StartsWith(file, "src/platform/backends/")) return Layer::Backend;
  if (StartsWith(file, "src/platform/")) return Layer::Engine;
  if (StartsWith(file, "src/app/")) return Layer::App;
  if (StartsWith(file, "src/content/")) return Layer::Content;
  for (std::string_view dir : {"src/data/", "src/race/", "src/race_ui/", "src/menu/", "src/services/"})
    if (StartsWith(file, dir)) return Layer::Game;
  return Layer::Other;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view BaseName(std::string_view header) {
  std::size_t slash = header.rfind('/');
  return slash == std::string_view::npos ? header : header.substr(slash + 1);
}

// The library a header belongs to, or "" for our own and the standard library's. Matched without
// regard to case and to the folder it is reached through (<SDL.h>, <SDL2/SDL.h>, <bullet/...>).
std::string ThirdPartyLibrary(std::string_view header) {
  const std::string h = Lower(header);
  const std::string base = Lower(BaseName(header));
  const std::string top = h.substr(0, h.find('/'));
  const std::string_view original = BaseName(header);
  // Bullet's own headers: btSomething.h.
  const bool btHeader = original.size() > 2 && Lower(original.substr(0, 2)) == "bt" &&
                        std::isupper(static_cast<unsigned char>(original[2]));
  if (StartsWith(base, "sdl") || top == "sdl2") return "SDL";
  if (StartsWith(base, "sqlite3")) return "SQLite";
  for (std::string_view gl : {"gl", "gles2", "gles3", "egl", "khr", "epoxy"})
    if (top == gl) return "OpenGL or libepoxy";
  if (btHeader || top == "bullet" || top == "bulletcollision" || top == "bulletdynamics" ||
      top == "linearmath")
    return "Bullet";
  if (StartsWith(base, "stb_") || top == "stb") return "stb";
  if (top == "toml++" || base == "toml.hpp") return "toml++";
  // The browser's: <emscripten.h>, <emscripten/html5.h>, ...
  if (top == "emscripten" || base == "emscripten.h" || top == "webgl") return "emscripten";
  return "";
}

// The header named by an `#include <...>` or `#include "..."` line (spaces allowed around the
// '#'), or "".
std::string IncludedHeader(std::string_view line) {
  auto skipSpace = [&] {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  };
  skipSpace();
  if (!StartsWith(line, "#")) return "";
  line.remove_prefix(1);
  skipSpace();
  if (!StartsWith(line, "include")) return "";
  line.remove_prefix(7);
  skipSpace();
  if (line.empty() || (line.front() != '<' && line.front() != '"')) return "";
  const char close = line.front() == '<' ? '>' : '"';
  std::size_t end = line.find(close, 1);
  return end == std::string_view::npos ? "" : std::string(line.substr(1, end - 1));
}

bool InGameFolder(std::string_view header) {
  for (std::string_view dir : {"data/", "race/", "race_ui/", "menu/", "services/"})
    if (StartsWith(header, dir)) return true;
  return false;
}

// The game's own layers: each folder and the game folders below it, which it may include. The
// profile and catalog are at the bottom; the race and the services on them; the race display
// over the race (and the services), the menus over the services. The race display and the
// menus never include each other, nor the race the services.
struct GameFolder {
  std::string_view name;
  std::vector<std::string_view> below;
};
const std::vector<GameFolder>& GameFolders() {
  static const std::vector<GameFolder> folders = {
      {"data", {}},
      {"race", {"data"}},
      {"services", {"data"}},
      {"race_ui", {"data", "race", "services"}},
      {"menu", {"data", "services"}},
  };
  return folders;
}

// The game folder a path starts with ("race_ui" for "race_ui/RaceUI.h"), or none.
const GameFolder* GameFolderOf(std::string_view path) {
  for (const GameFolder& f : GameFolders())
    if (StartsWith(path, f.name) && path.substr(f.name.size(), 1) == "/") return &f;
  return nullptr;
}

// The broken rule when one game file includes a game header above its own folder, or "".
std::string BrokenGameLayer(std::string_view file, std::string_view header) {
  const GameFolder* from = GameFolderOf(file.substr(4));  // past "src/"
  const GameFolder* to = GameFolderOf(header);
  if (!from || !to || from == to) return "";
  for (std::string_view below : from->below)
    if (below == to->name) return "";
  return std::string(from->name) + " includes no " + std::string(to->name) + " header";
}

}  // namespace

std::string BrokenRule(std::string_view file, std::string_view header) {
  const Layer layer = LayerOf(file);
  if (layer == Layer::Other) return "";
  const std::string lib = ThirdPartyLibrary(header);
  // The browser's headers: its back ends, and the entry point should it need to export to the page.
  if (lib == "emscripten" && !StartsWith(file, "src/platform/backends/web/") && file != "src/app/main.cpp")
    return "only src/platform/backends/web and src/app/main.cpp may include emscripten";
  if (!lib.empty() && layer != Layer::Backend && layer != Layer::App)
    return "only src/platform/backends and src/app may include " + lib;
  const bool content = StartsWith(header, "content/"), app = StartsWith(header, "app/");
  if ((layer == Layer::Engine || layer == Layer::Backend) && (InGameFolder(header) || content || app))
    return "the engine includes no game, content or app header";
  if (layer == Layer::Game && (content || app)) return "the game includes no content or app header";
  if (layer == Layer::Game) return BrokenGameLayer(file, header);
  if (layer == Layer::Content && app) return "content includes no app header";
  return "";
}

std::vector<std::pair<int, std::string>> Includes(std::string_view text) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (std::string header = IncludedHeader(line); !header.empty()) out.emplace_back(n, header);
  return out;
}

std::vector<Violation> ScanTree(const std::filesystem::path& projectRoot) {
  std::vector<Violation> out;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::recursive_directory_iterator(projectRoot / "src")) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp"))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rel = std::filesystem::relative(path, projectRoot).generic_string();
    for (auto& [line, header] : Includes(text.str()))
      if (std::string rule = BrokenRule(rel, header); !rule.empty()) out.push_back({rel, line, header, rule});
  }
  return out;
}

}  // namespace layers
