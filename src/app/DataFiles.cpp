/*
 * Locates the game's two fonts by joining a relative data folder to the folder of the running
 * executable. When the executable's path cannot be read, RunningProgram gives an empty path, which
 * FontsBeside turns into no fonts.
 */
#include "app/DataFiles.h"

#include <system_error>

#ifndef NC_DATA_FROM_BIN
#define NC_DATA_FROM_BIN "../share/nitro-circuit"
#endif

namespace app {

std::optional<FontFiles> FontsBeside(const std::filesystem::path& program,
                                     const std::filesystem::path& dataFromBin) {
  if (program.empty()) return std::nullopt;
  // The ".." is folded as text, without following links: /opt/bin/game with ../share/x gives
  // /opt/share/x/fonts.
  const std::filesystem::path fonts = (program.parent_path() / dataFromBin / "fonts").lexically_normal();
  FontFiles found{fonts / "DejaVuSans.ttf", fonts / "DejaVuSans-Bold.ttf"};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(found.regular, ec) ||
      !std::filesystem::is_regular_file(found.bold, ec))
    return std::nullopt;
  return found;
}

std::filesystem::path RunningProgram() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::optional<FontFiles> InstalledFonts() {
  return FontsBeside(RunningProgram(), NC_DATA_FROM_BIN);
}

}  // namespace app
