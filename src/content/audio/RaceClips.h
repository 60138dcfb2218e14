#pragma once
// The race's clips besides the engines, synthesised. Loops close without a seam:
// "squeal" (tyres past their grip), "scrape" (metal along a wall), "roar" (the nitro burning).
// One-shots: "thump" (a knock between cars or against a wall), "beep" (a start lamp, 880 Hz),
// "go" (the release, an octave higher), "fanfare" (a win), "sting" (a loss).

#include <cstddef>
#include <string>

#include "platform/engine/audio/SoundClip.h"

namespace content {

constexpr float kBeepHz = 880.f;
constexpr float kGoHz = 1760.f;

engine::SoundClip SquealSound();
engine::SoundClip ScrapeSound();
engine::SoundClip RoarSound();
engine::SoundClip ThumpSound();
engine::SoundClip BeepSound();
engine::SoundClip GoSound();
engine::SoundClip FanfareSound();
engine::SoundClip StingSound();
// The length in samples of the clip of that name above ("squeal" ...), known without making it;
// 0 for a name that is none of them.
std::size_t RaceClipFrames(const std::string& name);

}  // namespace content
