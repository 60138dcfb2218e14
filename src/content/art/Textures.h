#pragma once
// Surface pictures for the tracks, drawn in code: the asphalt with its painted edges in a
// track's colours, and the fine grain that breaks up the ground's colours.

#include "content/tracks/TrackDef.h"
#include "platform/engine/core/Image.h"

namespace content {

// Across the road u = 0..1 (the painted edges lie just inside 0.045 and 0.955, the shoulders
// outside them), along it v repeats. Tiles along v.
engine::Image RoadTexture(const TrackTheme& theme);
// Grey grain around white, to be multiplied with the ground's vertex colours. Tiles both ways.
engine::Image GroundTexture();

}  // namespace content
