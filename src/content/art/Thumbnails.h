#pragma once
// The picture of a track's layout that level selection and the result panels show: the circuit
// drawn from its centre line in the track's own colours, the start and finish line marked, a
// bridge drawn over the road it crosses.

#include "content/tracks/CentreLine.h"
#include "content/tracks/TrackDef.h"
#include "platform/engine/core/Image.h"

namespace content {

inline constexpr int kThumbnailWidth = 384;
inline constexpr int kThumbnailHeight = 256;

engine::Image TrackThumbnail(const TrackDef& track, const CentreLine& line, int width = kThumbnailWidth,
                             int height = kThumbnailHeight);

}  // namespace content
