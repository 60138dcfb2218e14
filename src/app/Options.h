#pragma once
// The command line of nitro-circuit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> script;
  std::optional<std::string> scene;
  std::optional<int> race;  // catalog level index for a quick race
  bool dumpPrefs = false;
  // Headless only: the whole run's sound, mixed as a device would hear it, written as a WAV file.
  std::optional<std::filesystem::path> recordAudio;
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Frames per second at most where vsync does not hold the loop; 0: no cap, -1: the display's
  // refresh rate (60 when unknown).
  int maxFps = -1;
  bool help = false;
  bool version = false;
};

// The catalog's levels are numbered 0 to 49; --race refuses others before anything is written.
inline constexpr int kLastLevelIndex = 49;

// Parses the arguments after the program name; an error message names the bad option.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);

std::string HelpText();

// $XDG_DATA_HOME/nitro-circuit, else ~/.local/share/nitro-circuit.
std::filesystem::path DefaultDataDir();

}  // namespace app
