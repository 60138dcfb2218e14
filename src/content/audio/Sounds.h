#pragma once
// The game's sound clips, synthesised: "click" (a short, bright tick for buttons) and "nos" (a
// rising whoosh of rushing air for a nitro boost) and "refuse" (two low, falling buzzes: a
// purchase the coins do not reach).

#include <vector>

#include "platform/engine/audio/SoundClip.h"

namespace content {

engine::SoundClip ClickSound();
engine::SoundClip NosSound();
engine::SoundClip RefuseSound();

// Every clip, by its name.
std::vector<engine::SoundClip> AllSounds();

}  // namespace content
