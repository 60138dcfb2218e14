/*
 * Passes capture requests to the CaptureDevice among the current engine's systems, looked up
 * afresh on each call. Without such a device the calls answer false, no frame or no bytes instead
 * of failing. SaveScreenshot chains the steps and turns the first failure into a message. An
 * Engine must exist, because Engine::Current aborts without one.
 */
#include "platform/engine/capture/ScreenCapture.h"

#include <fstream>

#include "platform/engine/core/Log.h"

namespace engine {

bool ScreenCapture::CaptureNextFrame() {
  auto* device = Engine::Current().GetSystem<CaptureDevice>();
  if (device) device->CaptureNextFrame();
  return device != nullptr;
}

std::optional<RgbImage> ScreenCapture::CaptureScreen() {
  auto* device = Engine::Current().GetSystem<CaptureDevice>();
  return device ? device->ReadFrame() : std::nullopt;
}

std::vector<std::uint8_t> ScreenCapture::EncodePng(const RgbImage& image) {
  auto* device = Engine::Current().GetSystem<CaptureDevice>();
  return device ? device->EncodePng(image) : std::vector<std::uint8_t>{};
}

bool ScreenCapture::WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // A failed open skips the write and leaves the stream in its failed state, so the one check
  // below covers it too.
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Log::Error("cannot write " + file.string());
    return false;
  }
  return true;
}

// The file is opened only once the PNG bytes exist, so a failed capture or encoding leaves an
// earlier file untouched.
std::string ScreenCapture::SaveScreenshot(const std::filesystem::path& file) {
  auto frame = CaptureScreen();
  if (!frame) return "there is no drawn frame to capture (no window)";
  auto png = EncodePng(*frame);
  if (png.empty()) return "the frame could not be encoded as PNG";
  if (!WriteFile(file, png)) return "cannot write " + file.string();
  return {};
}

}  // namespace engine
