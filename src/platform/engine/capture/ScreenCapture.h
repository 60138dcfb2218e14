#pragma once
// Screen capture: the last drawn frame as 24-bit RGB pixels, and PNG encoding. A renderer back
// end provides both through a CaptureDevice; headless runs have none, so a capture answers
// nothing there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"

namespace engine {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows from the top, 3 bytes a pixel

  // Red, green, blue at (x, y), y counted from the top.
  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// What a renderer back end offers for capturing; an EngineSystem so the engine can find it.
class CaptureDevice : public EngineSystem {
 public:
  // The renderer is the capture device.
  SystemOrder order() const override { return SystemOrder::Renderer; }
  // The last frame drawn (or the one being finished, when called at the end of a frame).
  virtual std::optional<RgbImage> ReadFrame() = 0;
  virtual std::vector<std::uint8_t> EncodePng(const RgbImage& image) = 0;
  // Keeps a copy of the next frame drawn, so ReadFrame has it after it was shown.
  virtual void CaptureNextFrame() = 0;
};

class ScreenCapture {
 public:
  // Asks the renderer to keep the next frame it draws for CaptureScreen; false headless, where
  // nothing is drawn.
  static bool CaptureNextFrame();
  // The screen as it was last drawn; none headless.
  static std::optional<RgbImage> CaptureScreen();
  // PNG bytes; empty when no encoder is installed.
  static std::vector<std::uint8_t> EncodePng(const RgbImage& image);
  // Writes bytes to `file`; false (and an error in the log naming the file) when it fails.
  static bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
  // Captures, encodes and writes in one go; an error message, or empty on success.
  static std::string SaveScreenshot(const std::filesystem::path& file);
};

}  // namespace engine
