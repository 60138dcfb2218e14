#pragma once
// The game's two pieces, written for the sequencer: "menu", an easy loop in C major at 96 beats a
// minute, and "race", a driving one in A minor at 140. Each runs about three minutes before it
// repeats: sections of drums, bass, arpeggios and pads over a chord progression, and melodies
// made afresh for every bar of their sections from the chord's own notes.

#include <memory>

#include "platform/engine/audio/Song.h"

namespace content {

std::shared_ptr<const engine::Song> MenuSong();
std::shared_ptr<const engine::Song> RaceSong();

}  // namespace content
