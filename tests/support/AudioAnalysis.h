#pragma once
// Reading recorded sound as a listener would: how loud a window is, how much of it sits at one
// frequency, and the pitch its waveform repeats at.

#include <algorithm>
#include <cmath>
#include <vector>

namespace testing_support {

// The left and right channels of interleaved stereo frames [from, from + count), averaged.
inline std::vector<float> MonoWindow(const std::vector<float>& stereo, std::size_t from, std::size_t count) {
  std::vector<float> out;
  for (std::size_t f = from; f < from + count && 2 * f + 1 < stereo.size(); ++f)
    out.push_back(0.5f * (stereo[2 * f] + stereo[2 * f + 1]));
  return out;
}

inline float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The share (0..1) of the window's power at `hz` (Goertzel).
inline float ShareAt(const std::vector<float>& s, float hz, int rate) {
  double w = 2 * 3.14159265358979 * hz / rate, c = 2 * std::cos(w), a = 0, b = 0, total = 0;
  for (float v : s) {
    double x = v + c * a - b;
    b = a, a = x;
    total += static_cast<double>(v) * v;
  }
  double power = (a * a + b * b - c * a * b) * 2 / static_cast<double>(s.size());
  return total > 0 ? static_cast<float>(power / total) : 0.f;
}

// The period in samples the window repeats at, between `shortest` and `longest`: the first
// strong peak of its autocorrelation (the first at 90% of the highest), so a waveform with an
// uneven cycle reads at its true period, not at a multiple.
inline float PeriodOf(const std::vector<float>& s, int shortest, int longest) {
  std::vector<double> r(static_cast<std::size_t>(longest) + 2, 0.0);
  std::size_t n = s.size() - static_cast<std::size_t>(longest) - 2;
  double energy = 0;
  for (std::size_t i = 0; i < n; ++i) energy += static_cast<double>(s[i]) * s[i];
  for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
      sum += static_cast<double>(s[i]) * s[i + static_cast<std::size_t>(lag)];
    r[static_cast<std::size_t>(lag)] = sum / energy;
  }
  double best = *std::max_element(r.begin() + shortest, r.begin() + longest + 1);
  for (int lag = shortest; lag <= longest; ++lag) {
    auto k = static_cast<std::size_t>(lag);
    if (r[k] >= 0.9 * best && r[k] >= r[k - 1] && r[k] >= r[k + 1]) {
      // Between samples: a parabola through the peak and its neighbours.
      double d = (r[k - 1] - r[k + 1]) / (2 * (r[k - 1] - 2 * r[k] + r[k + 1]));
      return static_cast<float>(lag + (std::isfinite(d) ? d : 0.0));
    }
  }
  return 0.f;
}

}  // namespace testing_support
