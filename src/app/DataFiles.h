#pragma once
// Where the game's run-time files (its two fonts) are found. An installed game reads them from
// its data folder, found from the executable's own place (<prefix>/bin/nitro-circuit reads
// <prefix>/share/nitro-circuit/fonts/), so an install under any prefix runs; a game run from its
// build tree has no data folder and reads the system's DejaVu fonts.

#include <filesystem>
#include <optional>

namespace app {

struct FontFiles {
  std::filesystem::path regular;  // DejaVuSans.ttf
  std::filesystem::path bold;     // DejaVuSans-Bold.ttf
};

// The fonts in the data folder `dataFromBin` (relative to the folder of the program `program`),
// when both are there as files (or links to files).
std::optional<FontFiles> FontsBeside(const std::filesystem::path& program,
                                     const std::filesystem::path& dataFromBin);

// The running program's path (/proc/self/exe); empty where it cannot be read.
std::filesystem::path RunningProgram();

// FontsBeside the running program, in the data folder the build installs.
std::optional<FontFiles> InstalledFonts();

}  // namespace app
