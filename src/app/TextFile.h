#pragma once
// Reads a script or settings file the player named: a regular file of at most 16 MB, read whole.
// A directory, a FIFO or a device (/dev/zero) is refused at once instead of read without end,
// and a UTF-8 byte-order mark at the start is dropped.

#include <cstddef>
#include <filesystem>
#include <string>

namespace app {

class TextFile {
 public:
  static constexpr std::size_t kMaxBytes = 16u * 1024 * 1024;

  enum class Result { Read, Missing, Refused };

  // Fills `text`, or `error` (naming the file and the cause) when the file cannot be used.
  static Result Read(const std::filesystem::path& path, std::string& text, std::string& error,
                     std::size_t maxBytes = kMaxBytes);
};

}  // namespace app
