#pragma once
// The poses of every car of a race, 20 times a second, kept compact while the race runs. Each
// sample is predicted from the samples before it: the heading from the last two, the position
// from the last one and the last step turned by the change of heading (a car's path bends as it
// turns), the rest from the last one. Only the prediction's error is written, in steps of a
// bounded size (a pose comes back within 3 cm, a quarter degree of heading, half a degree of
// pitch, roll and wheel angle), by an adaptive binary range coder. An 11-car race takes about
// 10 kB a minute. Playback decodes the whole recording once and reads a pose at any time between
// samples, interpolated.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace game {

struct CarPose {
  engine::Vector3 position;
  engine::Quaternion rotation;
  float steerDegrees = 0.f;  // the front wheels' angle, positive to the right
  bool nitro = false;        // the flame shows
};

namespace recording_detail {

// The quantised form of one pose, and what a decoder keeps of the samples before the next one.
struct QuantPose {
  std::int32_t x = 0, y = 0, z = 0;            // centimetres
  std::uint16_t pitch = 0, yaw = 0, roll = 0;  // 1/65536 of a turn
  std::int32_t steer = 0;                      // quarter degrees
  bool nitro = false;
};

// A binary range coder with adaptive probabilities, bytes out.
class RangeEncoder {
 public:
  void Bit(std::uint16_t& probability, int bit);
  void Finish();
  std::vector<std::uint8_t>& bytes() { return out_; }
  const std::vector<std::uint8_t>& bytes() const { return out_; }

 private:
  void ShiftLow();
  std::uint64_t low_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  std::uint8_t cache_ = 0;
  std::uint64_t cacheSize_ = 1;
  std::vector<std::uint8_t> out_;
};

class RangeDecoder {
 public:
  explicit RangeDecoder(std::span<const std::uint8_t> in);
  int Bit(std::uint16_t& probability);
  // More bytes were asked for than the input held: the stream was cut short or damaged.
  bool overrun() const { return overrun_; }

 private:
  std::uint8_t Next();
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  std::uint32_t range_ = 0xFFFFFFFFu;
  std::uint32_t code_ = 0;
  bool overrun_ = false;
};

// The probabilities of one kind of residual (one field of a pose).
struct ResidualModel {
  // By the last residual: zero or not, and its sign (none, +, -), which the next one's follows.
  std::uint16_t zero[2] = {1024, 1024}, sign[3] = {1024, 1024, 1024};
  bool lastZero = true;
  int lastSign = 0;
  std::uint16_t length[32] = {};  // unary length of the magnitude's bits
  std::uint16_t low[32] = {};     // the magnitude's top bits below its leading one
  ResidualModel();
};

void EncodeResidual(RangeEncoder& rc, ResidualModel& m, std::int32_t value);
std::int32_t DecodeResidual(RangeDecoder& rc, ResidualModel& m);

// The models and the last two samples of one car, the same on both sides of the coder.
struct CarCoder {
  enum Field { kYaw, kX, kZ, kY, kPitch, kRoll, kSteer, kFields };
  ResidualModel fields[kFields];
  std::uint16_t nitro[2] = {1024, 1024};  // by the last sample's flame
  QuantPose last, beforeLast;
  int seen = 0;

  void Encode(RangeEncoder& rc, const QuantPose& pose);
  QuantPose Decode(RangeDecoder& rc);

 private:
  // Every field predicted, the heading being known (it is coded first).
  QuantPose Predict(std::uint16_t yaw) const;
  std::uint16_t PredictYaw() const;
  void Remember(const QuantPose& pose);
};

QuantPose Quantise(const CarPose& pose);
CarPose Dequantise(const QuantPose& pose);

}  // namespace recording_detail

// Written while a race runs: one Append a sample time with every car's pose, in a fixed order.
class RaceRecorderBuffer {
 public:
  static constexpr int kRateHz = 20;
  static constexpr float kInterval = 1.f / kRateHz;

  explicit RaceRecorderBuffer(int cars);

  int cars() const { return static_cast<int>(coders_.size()); }
  int samples() const { return samples_; }
  void Append(std::span<const CarPose> poses);
  // The recording so far: a small header (a tag, the version, the cars and samples) and the
  // coded stream. The recorder stays usable; later samples extend it.
  std::vector<std::uint8_t> Bytes() const;
  // Bytes held now (the coded stream; the header is a few more).
  std::size_t size() const { return rc_.bytes().size(); }

 private:
  std::vector<recording_detail::CarCoder> coders_;
  recording_detail::RangeEncoder rc_;
  int samples_ = 0;
};

// A recording decoded for playback.
class RaceRecording {
 public:
  // Reads what RaceRecorderBuffer::Bytes wrote; an empty answer with the reason in `error` for
  // bytes of another kind, another version, or cut short.
  static std::optional<RaceRecording> Decode(std::span<const std::uint8_t> bytes, std::string& error);

  int cars() const { return cars_; }
  int samples() const { return samples_; }
  float duration() const { return samples_ > 0 ? (samples_ - 1) * RaceRecorderBuffer::kInterval : 0.f; }
  // The pose of a car at a time from the first sample, between the two samples around it (the
  // first or last sample outside the recording).
  CarPose PoseAt(int car, float seconds) const;
  const CarPose& Sample(int car, int index) const { return poses_[index * cars_ + car]; }

 private:
  int cars_ = 0;
  int samples_ = 0;
  std::vector<CarPose> poses_;  // sample-major: every car of sample 0, then of sample 1...
};

}  // namespace game
