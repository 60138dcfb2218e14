/*
 * Turns car poses into a compact byte stream and back. Append quantises each pose for that car's
 * CarCoder, which predicts it and writes the prediction errors through EncodeResidual into the one
 * RangeEncoder that all cars share. Bytes closes a copy of that encoder behind a ten-byte header;
 * Decode checks the header and runs the same coders the other way. Both sides must update
 * probabilities and remembered samples in exactly the same order, so a new field order, step or
 * starting probability makes a different format.
 */
#include "race/RaceRecording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace game {

namespace recording_detail {

namespace {
constexpr int kProbabilityBits = 11;
constexpr std::uint32_t kProbabilityOne = 1u << kProbabilityBits;
// Probabilities are the chance of a zero bit in 1/2048. With this shift they stay between 63 and
// 1985, as p >> 6 is 0 below 64, so neither bit value loses its whole share of the range.
constexpr int kAdaptShift = 6;
constexpr std::uint32_t kTop = 1u << 24;
constexpr std::uint16_t kEven = kProbabilityOne / 2;

// Goes through unsigned because signed overflow is undefined; the difference wraps modulo 2^32 and
// WrapSum undoes it exactly.
std::int32_t WrapDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
// An angle's residual on the circle: the shorter way round.
std::int32_t AngleDifference(std::uint16_t a, std::uint16_t b) {
  // The cut to 16 signed bits does it: from 65530 to 10 the difference is 16, not -65520.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
}
// Carries the last change on: 65530 then 10 predicts 26. One sample is repeated; with none both
// sides start from 0.
std::int32_t AnglePrediction(std::uint16_t last, std::uint16_t beforeLast, int seen) {
  if (seen == 0) return 0;
  if (seen == 1) return last;
  return static_cast<std::uint16_t>(last + AngleDifference(last, beforeLast));
}
std::int32_t LinearPrediction(std::int32_t last, std::int32_t beforeLast, int seen) {
  if (seen == 0) return 0;
  if (seen == 1) return last;
  return WrapSum(last, WrapDifference(last, beforeLast));
}
std::uint16_t AngleUnits(float degrees) {
  double turns = degrees / 360.0;
  // Brings any angle into one turn: -90 degrees is 0.75 turn, or 49152. An angle just under a full
  // turn can round to 65536, which the mask folds to 0.
  turns -= std::floor(turns);
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(std::lround(turns * 65536.0)) & 0xFFFFu);
}
std::int32_t Fixed(float value, float scale) {
  double v = std::round(static_cast<double>(value) * scale);
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
}
}  // namespace

// A zero bit takes the lower part of the range, a one the rest. The probability then moves 1/64 of
// the way towards the bit seen: 1024 becomes 1040 after a zero, 1008 after a one.
void RangeEncoder::Bit(std::uint16_t& probability, int bit) {
  std::uint32_t bound = (range_ >> kProbabilityBits) * probability;
  if (bit == 0) {
    range_ = bound;
    probability += (kProbabilityOne - probability) >> kAdaptShift;
  } else {
    low_ += bound;
    range_ -= bound;
    probability -= probability >> kAdaptShift;
  }
  while (range_ < kTop) {
    range_ <<= 8;
    ShiftLow();
  }
}

void RangeEncoder::ShiftLow() {
  // A later carry could still run through a top byte of 0xFF, so such a byte is only counted in
  // cacheSize_. The next settled byte releases the cached one and the held ones, which go out as
  // 0xFF or, with a carry, as 0x00.
  if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
    std::uint8_t carry = static_cast<std::uint8_t>(low_ >> 32);
    std::uint8_t held = cache_;
    do {
      out_.push_back(static_cast<std::uint8_t>(held + carry));
      held = 0xFF;
    } while (--cacheSize_ != 0);
    cache_ = static_cast<std::uint8_t>(static_cast<std::uint32_t>(low_) >> 24);
  }
  ++cacheSize_;
  low_ = (low_ & 0x00FFFFFFu) << 8;
}

void RangeEncoder::Finish() {
  // Five shifts push out the cached byte and the four of low_, matching the five bytes the
  // decoder's constructor reads ahead.
  for (int i = 0; i < 5; ++i) ShiftLow();
}

RangeDecoder::RangeDecoder(std::span<const std::uint8_t> in) : in_(in) {
  for (int i = 0; i < 5; ++i) code_ = (code_ << 8) | Next();
}

std::uint8_t RangeDecoder::Next() {
  if (pos_ < in_.size()) return in_[pos_++];
  overrun_ = true;
  return 0;
}

int RangeDecoder::Bit(std::uint16_t& probability) {
  std::uint32_t bound = (range_ >> kProbabilityBits) * probability;
  int bit;
  // code_ is the stream's value less the encoder's low_, so the same bound tells which part the
  // bit took. The probability must change exactly as in RangeEncoder::Bit.
  if (code_ < bound) {
    range_ = bound;
    probability += (kProbabilityOne - probability) >> kAdaptShift;
    bit = 0;
  } else {
    code_ -= bound;
    range_ -= bound;
    probability -= probability >> kAdaptShift;
    bit = 1;
  }
  while (range_ < kTop) {
    range_ <<= 8;
    code_ = (code_ << 8) | Next();
  }
  return bit;
}

// The header leaves these two arrays at 0, which would give a zero bit no range at all, so they
// have to start even.
ResidualModel::ResidualModel() {
  std::fill(std::begin(length), std::end(length), kEven);
  std::fill(std::begin(low), std::end(low), kEven);
}

// Zero or not; the sign; the magnitude's bit length in unary; its bit below the leading one
// (modelled by length); the rest as even bits.
void EncodeResidual(RangeEncoder& rc, ResidualModel& m, std::int32_t value) {
  // For example, -5 goes out as 1 (not zero), 1 (negative), 1 1 0 (three bits long), then 0 and 1,
  // the bits below the leading one.
  rc.Bit(m.zero[m.lastZero], value != 0);
  m.lastZero = value == 0;
  if (value == 0) return;
  rc.Bit(m.sign[m.lastSign], value < 0);
  // A zero residual returns before this, so lastSign keeps the sign of the last one that was not
  // zero.
  m.lastSign = value < 0 ? 2 : 1;
  // Negated as unsigned, so that even -2147483648 has a magnitude. That one has 32 bits, where the
  // decoder stops by itself and no closing zero is written.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  int bits = 32 - std::countl_zero(magnitude);
  for (int i = 1; i < bits; ++i) rc.Bit(m.length[i - 1], 1);
  if (bits < 32) rc.Bit(m.length[bits - 1], 0);
  for (int i = bits - 2; i >= 0; --i) {
    // A fresh copy for each bit: Bit adapts what it is given, and these have to stay at even odds.
    std::uint16_t even = kEven;
    rc.Bit(i == bits - 2 ? m.low[bits - 1] : even, (magnitude >> i) & 1u);
  }
}

std::int32_t DecodeResidual(RangeDecoder& rc, ResidualModel& m) {
  bool nonzero = rc.Bit(m.zero[m.lastZero]);
  m.lastZero = !nonzero;
  if (!nonzero) return 0;
  bool negative = rc.Bit(m.sign[m.lastSign]);
  m.lastSign = negative ? 2 : 1;
  int bits = 1;
  while (bits < 32 && rc.Bit(m.length[bits - 1])) ++bits;
  std::uint32_t magnitude = 1;
  for (int i = bits - 2; i >= 0; --i) {
    std::uint16_t even = kEven;
    magnitude = (magnitude << 1) | static_cast<std::uint32_t>(rc.Bit(i == bits - 2 ? m.low[bits - 1] : even));
  }
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

namespace {
// The width of one step of each field's error, in its units (odd: a pose comes back within half
// a step less a unit): cm for x, y and z, 1/65536 turn for the angles, quarter degrees of wheel.
constexpr std::int32_t kStep[CarCoder::kFields] = {91, 7, 7, 5, 181, 181, 5};

// The error in steps, and what the decoder will make of it.
std::int32_t Steps(std::int32_t error, std::int32_t step) {
  // Rounds to the nearest step: with a step of 7, errors from -3 to 3 give 0, 4 gives 1 and -11
  // gives -2, leaving at most 3. The 64 bits keep the added half step from overflowing.
  std::int64_t e = static_cast<std::int64_t>(error) + step / 2;
  return static_cast<std::int32_t>(e >= 0 ? e / step : -((-e + step - 1) / step));
}
std::int32_t Scaled(std::int32_t steps, std::int32_t step) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(steps) * static_cast<std::uint32_t>(step));
}
}  // namespace

std::uint16_t CarCoder::PredictYaw() const {
  return static_cast<std::uint16_t>(AnglePrediction(last.yaw, beforeLast.yaw, seen));
}

QuantPose CarCoder::Predict(std::uint16_t yaw) const {
  QuantPose p = last;
  if (seen == 0) return QuantPose{};
  if (seen == 2) {
    // The last step, turned by the heading's change since the last sample.
    double turn = AngleDifference(yaw, last.yaw) * (6.283185307179586 / 65536.0);
    double c, s;
    if (std::fabs(turn) < 0.25) {  // a few degrees, as between two samples: the series is exact enough
      double t2 = turn * turn;
      c = 1.0 - t2 * (0.5 - t2 * (1.0 / 24.0));
      s = turn * (1.0 - t2 * (1.0 / 6.0 - t2 * (1.0 / 120.0)));
    } else {
      c = std::cos(turn);
      s = std::sin(turn);
    }
    double vx = WrapDifference(last.x, beforeLast.x), vz = WrapDifference(last.z, beforeLast.z);
    // A growing yaw turns +z towards +x: after a step of 100 cm along z and a turn of 0.1 radian,
    // the car is expected 10 cm further in x and 100 cm further in z.
    p.x = WrapSum(last.x, static_cast<std::int32_t>(std::lround(vx * c + vz * s)));
    p.z = WrapSum(last.z, static_cast<std::int32_t>(std::lround(vz * c - vx * s)));
    p.y = LinearPrediction(last.y, beforeLast.y, seen);
  }
  p.yaw = yaw;
  return p;
}

void CarCoder::Remember(const QuantPose& pose) {
  // The shift must come first, or both would hold the new pose. seen stops at 2, as far as the
  // predictions look back.
  beforeLast = last;
  last = pose;
  seen = std::min(seen + 1, 2);
}

namespace {
// One field: the error from its prediction in steps, written; the value the decoder makes.
std::int32_t EncodeField(RangeEncoder& rc, ResidualModel& m, std::int32_t value, std::int32_t predicted,
                         std::int32_t step, bool angle) {
  std::int32_t error =
      angle ? AngleDifference(static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(predicted))
            : WrapDifference(value, predicted);
  std::int32_t steps = Steps(error, step);
  EncodeResidual(rc, m, steps);
  // The decoder's value, not the true one, is returned and predicted from next, so rounding errors
  // do not add up over the samples.
  std::int32_t made = WrapSum(predicted, Scaled(steps, step));
  return angle ? static_cast<std::uint16_t>(made) : made;
}
std::int32_t DecodeField(RangeDecoder& rc, ResidualModel& m, std::int32_t predicted, std::int32_t step,
                         bool angle) {
  std::int32_t made = WrapSum(predicted, Scaled(DecodeResidual(rc, m), step));
  return angle ? static_cast<std::uint16_t>(made) : made;
}
}  // namespace

void CarCoder::Encode(RangeEncoder& rc, const QuantPose& pose) {
  QuantPose made;
  made.yaw =
      static_cast<std::uint16_t>(EncodeField(rc, fields[kYaw], pose.yaw, PredictYaw(), kStep[kYaw], true));
  // Uses the coded yaw, as the decoder does not have the exact one. The fields below go out in the
  // order Decode reads them.
  QuantPose p = Predict(made.yaw);
  made.x = EncodeField(rc, fields[kX], pose.x, p.x, kStep[kX], false);
  made.z = EncodeField(rc, fields[kZ], pose.z, p.z, kStep[kZ], false);
  made.y = EncodeField(rc, fields[kY], pose.y, p.y, kStep[kY], false);
  made.pitch =
      static_cast<std::uint16_t>(EncodeField(rc, fields[kPitch], pose.pitch, p.pitch, kStep[kPitch], true));
  made.roll =
      static_cast<std::uint16_t>(EncodeField(rc, fields[kRoll], pose.roll, p.roll, kStep[kRoll], true));
  made.steer = EncodeField(rc, fields[kSteer], pose.steer, p.steer, kStep[kSteer], false);
  made.nitro = pose.nitro;
  // last is still the previous sample here, since Remember comes after; a flame that stays on or
  // off becomes cheap to write.
  rc.Bit(nitro[last.nitro ? 1 : 0], pose.nitro);
  Remember(made);
}

QuantPose CarCoder::Decode(RangeDecoder& rc) {
  QuantPose made;
  made.yaw = static_cast<std::uint16_t>(DecodeField(rc, fields[kYaw], PredictYaw(), kStep[kYaw], true));
  QuantPose p = Predict(made.yaw);
  made.x = DecodeField(rc, fields[kX], p.x, kStep[kX], false);
  made.z = DecodeField(rc, fields[kZ], p.z, kStep[kZ], false);
  made.y = DecodeField(rc, fields[kY], p.y, kStep[kY], false);
  made.pitch = static_cast<std::uint16_t>(DecodeField(rc, fields[kPitch], p.pitch, kStep[kPitch], true));
  made.roll = static_cast<std::uint16_t>(DecodeField(rc, fields[kRoll], p.roll, kStep[kRoll], true));
  made.steer = DecodeField(rc, fields[kSteer], p.steer, kStep[kSteer], false);
  made.nitro = rc.Bit(nitro[last.nitro ? 1 : 0]);
  Remember(made);
  return made;
}

QuantPose Quantise(const CarPose& pose) {
  QuantPose q;
  q.x = Fixed(pose.position.x, 100.f);
  q.y = Fixed(pose.position.y, 100.f);
  q.z = Fixed(pose.position.z, 100.f);
  engine::Vector3 euler = pose.rotation.EulerAngles();
  q.pitch = AngleUnits(euler.x);
  q.yaw = AngleUnits(euler.y);
  q.roll = AngleUnits(euler.z);
  q.steer = Fixed(pose.steerDegrees, 4.f);
  q.nitro = pose.nitro;
  return q;
}

CarPose Dequantise(const QuantPose& q) {
  constexpr float kDegrees = 360.f / 65536.f;
  CarPose pose;
  pose.position = {q.x / 100.f, q.y / 100.f, q.z / 100.f};
  pose.rotation = engine::Quaternion::Euler(q.pitch * kDegrees, q.yaw * kDegrees, q.roll * kDegrees);
  pose.steerDegrees = q.steer / 4.f;
  pose.nitro = q.nitro;
  return pose;
}

}  // namespace recording_detail

namespace {
constexpr char kTag[4] = {'N', 'C', 'R', 'R'};
constexpr std::uint8_t kVersion = 1;
// Four bytes of tag, one of version, one for the cars and four for the sample count.
constexpr std::size_t kHeader = 10;
constexpr int kMaxCars = 64;
// A day of samples: anything longer is not a recording of ours.
constexpr std::uint32_t kMaxSamples = 24u * 3600u * RaceRecorderBuffer::kRateHz;
}  // namespace

RaceRecorderBuffer::RaceRecorderBuffer(int cars)
    : coders_(static_cast<std::size_t>(std::clamp(cars, 0, kMaxCars))) {}

void RaceRecorderBuffer::Append(std::span<const CarPose> poses) {
  // A full recording ignores further samples, so its count stays one that Decode accepts.
  if (samples_ >= static_cast<int>(kMaxSamples)) return;
  // Every car must write one pose a sample, because nothing in the stream separates them. A car
  // without a pose repeats its last coded one; surplus poses are ignored.
  for (std::size_t i = 0; i < coders_.size(); ++i)
    coders_[i].Encode(rc_, i < poses.size() ? recording_detail::Quantise(poses[i]) : coders_[i].last);
  ++samples_;
}

std::vector<std::uint8_t> RaceRecorderBuffer::Bytes() const {
  // Finish flushes the encoder and would end the stream, so it works on a copy and rc_ can go on.
  recording_detail::RangeEncoder finished = rc_;
  finished.Finish();
  const std::vector<std::uint8_t>& stream = finished.bytes();
  std::vector<std::uint8_t> out(kHeader + stream.size());
  std::memcpy(out.data(), kTag, 4);
  out[4] = kVersion;
  out[5] = static_cast<std::uint8_t>(coders_.size());
  // Lowest byte first on every machine: 300 samples give 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i)
    out[6 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(samples_) >> (8 * i));
  if (!stream.empty()) std::memcpy(out.data() + kHeader, stream.data(), stream.size());
  return out;
}

std::optional<RaceRecording> RaceRecording::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < kHeader || std::memcmp(bytes.data(), kTag, 4) != 0) {
    error = "not a race recording";
    return std::nullopt;
  }
  if (bytes[4] != kVersion) {
    error = "a race recording of version " + std::to_string(bytes[4]) + ", not " + std::to_string(kVersion);
    return std::nullopt;
  }
  int cars = bytes[5];
  std::uint32_t samples = 0;
  for (int i = 0; i < 4; ++i) samples |= static_cast<std::uint32_t>(bytes[6 + i]) << (8 * i);
  // Has to come before the counts size the vectors below.
  if (cars < 1 || cars > kMaxCars || samples > kMaxSamples) {
    error =
        "a race recording of " + std::to_string(cars) + " cars and " + std::to_string(samples) + " samples";
    return std::nullopt;
  }
  RaceRecording r;
  r.cars_ = cars;
  r.samples_ = static_cast<int>(samples);
  std::vector<recording_detail::CarCoder> coders(static_cast<std::size_t>(cars));
  recording_detail::RangeDecoder rc(bytes.subspan(kHeader));
  r.poses_.reserve(static_cast<std::size_t>(cars) * samples);
  for (std::uint32_t s = 0; s < samples; ++s) {
    // One decoder serves all coders, car by car within a sample, as Append wrote them; this also
    // gives poses_ the order Sample expects.
    for (auto& coder : coders) r.poses_.push_back(recording_detail::Dequantise(coder.Decode(rc)));
    // The coder's own tail is five bytes, so a stream read past them is short.
    if (rc.overrun()) {
      error = "a race recording cut short at sample " + std::to_string(s);
      return std::nullopt;
    }
  }
  return r;
}

CarPose RaceRecording::PoseAt(int car, float seconds) const {
  if (samples_ == 0 || car < 0 || car >= cars_) return {};
  // At 1.23 s this is 24.6, so index is 24 and t is 0.6: the pose lies 60% of the way to sample
  // 25, and nitro, which cannot be blended, comes from that nearer one.
  float at = std::max(seconds, 0.f) / RaceRecorderBuffer::kInterval;
  int index = std::min(static_cast<int>(at), samples_ - 1);
  if (index >= samples_ - 1) return Sample(car, samples_ - 1);
  float t = at - static_cast<float>(index);
  const CarPose& a = Sample(car, index);
  const CarPose& b = Sample(car, index + 1);
  CarPose pose;
  pose.position = engine::Vector3::Lerp(a.position, b.position, t);
  pose.rotation = engine::Quaternion::Slerp(a.rotation, b.rotation, t);
  pose.steerDegrees = engine::Lerp(a.steerDegrees, b.steerDegrees, t);
  pose.nitro = t < 0.5f ? a.nitro : b.nitro;
  return pose;
}

}  // namespace game
