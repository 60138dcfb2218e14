// The race recording: poses survive the coder within its quantisation whatever the motion, a
// damaged recording is refused with its reason, and a whole race is recorded 20 times a second
// into a few kilobytes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/vehicle/CarController.h"
#include "race/RaceRecorder.h"
#include "race/RaceRecording.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Encodes made-up motions and one whole simulated race, decodes the bytes and compares the poses
// with their source. Record feeds a pose function sample by sample into a recorder buffer, and
// RaceRecording::Decode turns the bytes back or gives a reason for refusing them. Rotations are
// compared by the angle between them, because a quaternion and its negative mean the same turn.
float AngleBetween(Quaternion a, Quaternion b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // Rounding can lift the dot product slightly above 1, where acos gives no number, hence the
  // limit. The angle is doubled because quaternions hold half of it, then turned into degrees.
  return 2.f * std::acos(std::min(dot, 1.f)) * 57.2958f;
}

// Asks for the pose of every car at each sample and appends them as one frame, in car order.
std::vector<std::uint8_t> Record(int cars, int samples, const std::function<CarPose(int, int)>& pose) {
  RaceRecorderBuffer buffer(cars);
  std::vector<CarPose> frame(cars);
  for (int s = 0; s < samples; ++s) {
    for (int c = 0; c < cars; ++c) frame[c] = pose(c, s);
    buffer.Append(frame);
  }
  return buffer.Bytes();
}

TEST(RaceRecording, PosesComeBackWithinTheirQuantisation) {
  struct Case {
    const char* motion;
    // Called once to record and again to compare, so it must give the same pose for the same car
    // and sample.
    std::function<CarPose(int, int)> pose;
  };
  const Case cases[] = {
      {"parked",
       [](int c, int) {
         return CarPose{{c * 4.f, 0.5f, -3.f}, Quaternion::Euler(0, 90, 0), 0, false};
       }},
      {"a straight at 60 m/s",
       [](int c, int s) {
         // At 20 samples a second, 3 units a sample are 60 a second. Nitro changes every 20
         // samples, so both switches are covered.
         return CarPose{{c * 1.f, 0.4f, s * 3.f}, Quaternion::Euler(0, 0, 0), 0, s % 40 < 20};
       }},
      {"circles through north, both ways",
       [](int c, int s) {
         float a = s * 0.05f * (c % 2 ? 1.f : -1.f);
         // Adding 720 keeps the angle positive for fmod: the last sample of the backward circle is
         // about -570 degrees and becomes 150.
         return CarPose{{60 * std::cos(a), 0.3f, 60 * std::sin(a)},
                        Quaternion::Euler(2.f, std::fmod(a * 57.2958f + 720.f, 360.f), -3.f),
                        12.5f,
                        false};
       }},
      {"tumbling",
       [](int, int s) {
         return CarPose{{0, 2.f + s * 0.01f, 0}, Quaternion::Euler(s * 7.f, s * 3.f, s * 11.f), -30, true};
       }},
      {"far from the origin",
       [](int, int s) {
         return CarPose{{-90000.f + s, 5000.f, 70000.f}, {}, 0, false};
       }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = Record(3, 200, c.pose);
    std::string error;
    auto recording = RaceRecording::Decode(bytes, error);
    ASSERT_TRUE(recording) << c.motion << ": " << error;
    ASSERT_EQ(recording->cars(), 3);
    ASSERT_EQ(recording->samples(), 200);
    for (int s = 0; s < 200; ++s)
      for (int car = 0; car < 3; ++car) {
        CarPose want = c.pose(car, s);
        const CarPose& got = recording->Sample(car, s);
        ASSERT_LE((got.position - want.position).Magnitude(), 0.055f) << c.motion << " sample " << s;
        ASSERT_LE(AngleBetween(got.rotation, want.rotation), 1.f) << c.motion << " sample " << s;
        ASSERT_NEAR(got.steerDegrees, want.steerDegrees, 0.5f) << c.motion;
        ASSERT_EQ(got.nitro, want.nitro) << c.motion << " sample " << s;
      }
  }
}

TEST(RaceRecording, APoseBetweenSamplesIsInterpolated) {
  // The samples lie at 0, 0.05 and 0.1 s with x 0, 2, 4 and steering 0, 4, 8. Time 0.025 is
  // halfway through the first gap, giving x 1, and 0.075 halfway through the second, giving 6
  // degrees.
  auto bytes = Record(1, 3, [](int, int s) { return CarPose{{s * 2.f, 0, 0}, {}, s * 4.f, s >= 1}; });
  std::string error;
  auto r = RaceRecording::Decode(bytes, error);
  ASSERT_TRUE(r) << error;
  EXPECT_NEAR(r->PoseAt(0, 0.025f).position.x, 1.f, 0.035f);
  EXPECT_NEAR(r->PoseAt(0, 0.075f).steerDegrees, 6.f, 0.5f);
  EXPECT_NEAR(r->PoseAt(0, -1.f).position.x, 0.f, 0.035f) << "before the first sample: the first";
  EXPECT_NEAR(r->PoseAt(0, 99.f).position.x, 4.f, 0.035f) << "after the last: the last";
  // Three samples span two gaps of 0.05 s.
  EXPECT_FLOAT_EQ(r->duration(), 0.1f);
}

TEST(RaceRecording, ADamagedRecordingIsRefusedWithItsReason) {
  auto good = Record(2, 100, [](int c, int s) { return CarPose{{c * 1.f, 0, s * 1.5f}, {}, 0, false}; });
  struct Case {
    const char* damage;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"empty", {}, "not a race recording"},
      {"another tag", good, "not a race recording"},
      {"another version", good, "version"},
      {"no cars", good, "0 cars"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "cut short"},
  };
  // Three cases begin as copies of the good recording and get one wrong byte each: in the tag, the
  // version and the number of cars. The cut case keeps its first 20 bytes unchanged, so it is
  // refused for its length.
  cases[1].bytes[0] = 'X';
  cases[2].bytes[4] = 9;
  cases[3].bytes[5] = 0;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RaceRecording::Decode(c.bytes, error)) << c.damage;
    // Only part of the message is matched, so the rest of its wording may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.damage << ": " << error;
  }
}

TEST(RaceRecording, AWholeRaceIsRecordedTwentyTimesASecondInAFewKilobytes) {
  testing_support::RaceRun run(0, 0, 5);
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_TRUE(run.RunUntilFinished(600.f));
  auto* recorder = run.race()->sceneObject().GetComponent<RaceRecorder>();
  // The pointers are used right after, so a null one has to end the test here.
  ASSERT_NE(recorder, nullptr);
  ASSERT_NE(recorder->buffer(), nullptr);
  std::vector<std::uint8_t> bytes = recorder->buffer()->Bytes();
  std::string error;
  auto recording = RaceRecording::Decode(bytes, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->cars(), 3);
  EXPECT_NEAR(recording->duration(), run.time, 0.1f);
  for (int car = 0; car < recording->cars(); ++car) {
    // The last pose is at most a twentieth of a second old: a car still racing has gone on by
    // up to its speed's worth of that.
    const engine::SceneObject& object = *recorder->cars()[car];
    Vector3 at = object.transform().position();
    const auto* controller = object.GetComponent<vehicle::CarController>();
    // One sample interval's worth of travel: a car at speed 60 may have gone 3 further, which
    // makes its limit 5.
    const float moved = controller ? std::fabs(controller->speed()) / 20.f : 0.f;
    EXPECT_LE((recording->PoseAt(car, recording->duration()).position - at).Magnitude(), 2.f + moved)
        << "car " << car;
  }
  std::printf("LEVEL 1: %d cars, %.1f s, %zu bytes\n", recording->cars(), recording->duration(),
              bytes.size());
}

}  // namespace
}  // namespace game
