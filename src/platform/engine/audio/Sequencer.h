#pragma once
// Plays a Song as a music stream: at every step it starts the notes the tracks' patterns hold
// there, and every note sounds on a small synthesiser voice (oscillator, envelope, low-pass) or
// as a drum. Voices are few; when all sound, the oldest gives way. Deterministic: the same song
// renders the same samples.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/audio/MusicStream.h"
#include "platform/engine/audio/Song.h"

namespace engine {

class Sequencer : public MusicStream {
 public:
  static constexpr int kVoices = 24;

  explicit Sequencer(std::shared_ptr<const Song> song);
  void Render(float* out, int frames, int sampleRate) override;
  // Seconds played since the start, across repeats.
  double secondsPlayed() const { return seconds_; }
  int voicesSounding() const;

 private:
  struct Voice {
    const Instrument* instrument = nullptr;
    float frequency = 0.f, frequency2 = 0.f;
    double phase = 0.0, phase2 = 0.0;
    float age = 0.f, length = 0.f, velocity = 0.f;
    float low = 0.f;  // low-pass state
    float left = 0.f, right = 0.f;
    bool active = false;
  };
  void StartStep(long long step);
  void StartNote(const Instrument& instrument, const Note& note, int transpose);
  float Sample(Voice& v, float dt);
  float Envelope(const Voice& v) const;
  float Noise();

  std::shared_ptr<const Song> song_;
  std::vector<Voice> voices_;
  double seconds_ = 0.0;
  long long nextStep_ = 0;
  std::uint32_t noise_ = 0x1234567u;
};

}  // namespace engine
