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
  bool help = false;
  bool version = false;
};

// Parses the arguments after the program name; an error message names the bad option.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);

std::string HelpText();

// $XDG_DATA_HOME/nitro-circuit, else ~/.local/share/nitro-circuit.
std::filesystem::path DefaultDataDir();

}  // namespace app
