#pragma once
// The ten cars' engines: each car model has its own engine (a small four in car 0 up to a big
// twelve in car 9), its own gearbox and its own looping clip "engine0" ... "engine9", one
// firing cycle's worth of pulses repeated, so the clip loops without a seam and sounds at any
// revs by its playback speed.

#include <cstddef>

#include "platform/engine/audio/SoundClip.h"
#include "race/EngineRevs.h"

namespace content {

constexpr int kEngineModels = 10;

// The engine of a car model (0..9; others take the nearest); the clip is made on first use.
game::EngineVoice EngineVoiceFor(int carId);
engine::SoundClip EngineSound(int carId);
// The length in samples of every engine's clip, known without making one.
std::size_t EngineSoundFrames();

}  // namespace content
