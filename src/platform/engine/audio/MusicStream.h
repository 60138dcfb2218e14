#pragma once
// Music made while it plays: the mixer asks for the next frames as the device needs them. Called
// on the sound device's thread, always under the mixer's lock, so a stream needs no lock of its
// own as long as only the mixer touches it once it is handed over.

namespace engine {

class MusicStream {
 public:
  virtual ~MusicStream() = default;
  // Adds `frames` interleaved stereo frames (left, right) at `sampleRate` to `out`, as loud as
  // the stream means them (peaks near 1).
  virtual void Render(float* out, int frames, int sampleRate) = 0;
};

}  // namespace engine
