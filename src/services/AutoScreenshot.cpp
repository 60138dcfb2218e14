#include "services/AutoScreenshot.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "platform/engine/capture/ScreenCapture.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"

namespace game {

using engine::Log;

namespace {

// A single-precision number as the runtime writes it: the shortest text that reads back the same.
std::string FloatText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// `stem`.png in the folder, or `stem` (2).png, (3), ... when that file is already there.
std::filesystem::path FreePath(const std::filesystem::path& folder, const std::string& stem) {
  std::filesystem::path path = folder / (stem + ".png");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path = folder / (stem + " (" + std::to_string(n) + ").png");
  return path;
}

}  // namespace

std::filesystem::path& AutoScreenshot::outputFolder() {
  struct Folder {
    std::filesystem::path path = "screenshots";
  };
  return engine::Engine::Current().RunState<Folder>().path;
}

void AutoScreenshot::OnFirstRun() {
  StartTask("takeScreenshot", takeScreenshot());
}

engine::Task AutoScreenshot::takeScreenshot() {
  if (!(timeFactor > 2.f)) co_return;
  co_await engine::WaitSeconds(timeFactor);
  co_await engine::WaitEndOfFrame();  // the frame has been drawn
  std::optional<engine::RgbImage> image = engine::ScreenCapture::CaptureScreen();
  co_await engine::WaitNextFrame();
  if (!image) {
    Log::Error("AutoScreenshot: there is no drawn screen to capture (no window); captures stop");
    co_return;
  }
  std::vector<std::uint8_t> png = engine::ScreenCapture::EncodePng(*image);
  image.reset();
  std::filesystem::path path =
      FreePath(outputFolder(), "Screenshot" + FloatText(engine::GameTime::deltaTime()));
  Log::Info("Took Screenshot at " + path.string());
  std::error_code ec;
  std::filesystem::create_directories(outputFolder(), ec);
  if (png.empty()) {
    Log::Error("AutoScreenshot: the screen could not be encoded as PNG; captures stop");
    co_return;
  }
  // A failed write is in the error log, naming the file; no further capture is made.
  if (!engine::ScreenCapture::WriteFile(path, png)) co_return;
  StartTask("takeScreenshot", takeScreenshot());
}

}  // namespace game
