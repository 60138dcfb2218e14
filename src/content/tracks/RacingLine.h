#pragma once
// The line a quick driver takes: out wide before a corner, across to the inside at its apex and
// out wide again, found by pulling a string taut between the road's edges and smoothing it.

#include <vector>

#include "content/tracks/CentreLine.h"

namespace content {

// Sideways offset from the centre line at every sample (positive: right), at most
// `halfWidth - margin` either way.
std::vector<float> RacingLineOffsets(const CentreLine& line, float margin);

// The racing line as points every `spacing` metres, starting level with the start line.
std::vector<Vector3> RacingLinePoints(const CentreLine& line, float margin, float spacing);

}  // namespace content
