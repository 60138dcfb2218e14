#pragma once
// The game's sound clips, synthesised: "click" (a short, bright tick for buttons) and "nos" (a
// rising whoosh of rushing air for a nitro boost).

#include <vector>

#include "platform/engine/audio/SoundClip.h"

namespace content {

engine::SoundClip ClickSound();
engine::SoundClip NosSound();

// Every clip, by its name.
std::vector<engine::SoundClip> AllSounds();

}  // namespace content
