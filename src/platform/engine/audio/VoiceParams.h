#pragma once
// How one voice sounds right now: its loudness, its speed of playback and where it sits
// between the speakers. Changed every frame for a car's engine or its tyres.

namespace engine {

struct VoiceParams {
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // playback speed: 2 is an octave up; kept between 1/16 and 8
  float pan = 0.f;     // -1 hard left, 0 centre, 1 hard right
};

}  // namespace engine
