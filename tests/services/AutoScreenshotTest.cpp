// The screenshot tool on the fixed clock, with a stand-in capture device.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/capture/ScreenCapture.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/SceneObject.h"
#include "services/AutoScreenshot.h"
#include "support/HeadlessWorld.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using game::AutoScreenshot;

// A screen of 4 by 2 grey pixels whose PNG is a few fixed bytes.
class FakeScreen : public engine::CaptureDevice {
 public:
  // Counts the call before answering, so a test can tell how often a frame was read even when
  // nothing reached the disk. The pixels are 4 * 2 * 3 = 24 bytes, three per pixel.
  std::optional<engine::RgbImage> ReadFrame() override {
    ++reads;
    return engine::RgbImage{4, 2, std::vector<std::uint8_t>(4 * 2 * 3, 128)};
  }
  // Four bytes whatever the image, which is the file size the naming test expects.
  std::vector<std::uint8_t> EncodePng(const engine::RgbImage&) override { return {0x89, 'P', 'N', 'G'}; }
  void CaptureNextFrame() override {}
  int reads = 0;
};

// Member order matters: dir is read from folder, so folder is declared first, and the world is
// destroyed before the folder object.
class Screenshots {
 public:
  explicit Screenshots(float timeFactor, fs::path folder = {}) {
    // The output folder is static and outlives a world, so it is set again here before the scene
    // loads.
    AutoScreenshot::outputFolder() = folder.empty() ? dir / "shots" : folder;
    screen = w.engine.AddSystem(std::make_unique<FakeScreen>());
    w.engine.scenes().Register(0, "Dev", [timeFactor] {
      engine::SceneObject::Create("Camera Man")->AddComponent<AutoScreenshot>()->timeFactor = timeFactor;
    });
    w.engine.LoadScene(0);
  }

  // The error code keeps a missing folder from throwing: it reads as no files. Directory order is
  // unspecified, hence the sort; a space sorts before a dot, so "... (2).png" comes ahead of the
  // plain name.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir / "shots", ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Counts lines that begin with the prefix; rfind from position 0 cannot match further in.
  int Took() const {
    int n = 0;
    for (auto& l : w.log.lines) n += l.rfind("Took Screenshot at ", 0) == 0;
    return n;
  }

  testing_support::TestFolder folder{"nc_autoshot"};
  fs::path dir = folder.path();
  testing_support::HeadlessWorld w;
  FakeScreen* screen = nullptr;
};

TEST(AutoScreenshot, AnIntervalOfTwoSecondsOrLessMakesNoCaptureAndLogsNothing) {
  for (float interval : {0.f, 2.f}) {
    SCOPED_TRACE(interval);
    Screenshots s(interval);
    s.w.RunFor(12.f);
    EXPECT_EQ(s.screen->reads, 0);
    EXPECT_TRUE(s.Files().empty());
    EXPECT_TRUE(s.w.log.lines.empty());
  }
}

TEST(AutoScreenshot, CapturesEveryIntervalAndNumbersANameThatIsTaken) {
  Screenshots s(5.f);
  // Running totals: 4.9 s is too early, 5.2 s has one capture, 10.0 s still one and 10.3 s two.
  s.w.RunFor(4.9f);
  EXPECT_EQ(s.Took(), 0);
  s.w.RunFor(0.3f);
  // The number is 1/60 s as a float, the length of a frame.
  EXPECT_EQ(s.Files(), std::vector<std::string>{"Screenshot0.016666668.png"});
  s.w.RunFor(4.8f);
  EXPECT_EQ(s.Took(), 1) << "the next comes about 5 s after the previous";
  s.w.RunFor(0.3f);
  // Frames of equal length give equal names: the second capture does not replace the first.
  EXPECT_EQ(s.Files(),
            (std::vector<std::string>{"Screenshot0.016666668 (2).png", "Screenshot0.016666668.png"}));
  fs::path second = s.dir / "shots" / "Screenshot0.016666668 (2).png";
  EXPECT_TRUE(s.w.log.Has("Took Screenshot at " + second.string()));
  EXPECT_EQ(fs::file_size(second), 4u);
}

TEST(AutoScreenshot, NoCaptureIsMadeWhileTheGameIsPaused) {
  Screenshots s(3.f);
  s.w.RunFor(1.f);
  engine::GameTime::SetTimeScale(0.f);
  s.w.RunFor(10.f);
  EXPECT_EQ(s.Took(), 0);
  engine::GameTime::SetTimeScale(1.f);
  // 1 s before the pause plus 2.2 s after it passes the 3 s interval; the 10 s between add
  // nothing.
  s.w.RunFor(2.2f);
  EXPECT_EQ(s.Took(), 1);
}

TEST(AutoScreenshot, AFailedWriteEndsTheCapturesAfterItsLogLine) {
  fs::path blocked;
  {
    Screenshots probe(0.f);  // only for its temporary folder's parent
    // The process id keeps parallel runs apart.
    blocked = probe.dir.parent_path() / ("nc_autoshot_file_" + std::to_string(::getpid()));
  }
  std::ofstream(blocked) << "a file where the folder should be";
  // A folder cannot be made beneath a regular file, so the write must fail.
  Screenshots s(3.f, blocked / "shots");
  s.w.RunFor(3.2f);
  EXPECT_EQ(s.Took(), 1);
  EXPECT_FALSE(s.w.log.errors.empty());
  s.w.RunFor(15.f);
  EXPECT_EQ(s.Took(), 1) << "no capture after a failed write";
  // The later intervals do not even read the screen.
  EXPECT_EQ(s.screen->reads, 1);
  fs::remove(blocked);
}

}  // namespace
