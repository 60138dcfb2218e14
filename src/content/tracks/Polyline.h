#pragma once
// Helpers for closed polylines: the centre line and the racing line are both loops of points.

#include <vector>

#include "platform/engine/core/Math.h"

namespace content {

// How distance along a loop is measured when resampling it.
enum class LoopDistance { Horizontal, Full };

// Points at even steps of about `spacing` metres along the closed loop `pts` (at least 8),
// starting at its first point; distance is measured in the ground plane or in full 3D.
std::vector<engine::Vector3> ResampleLoop(const std::vector<engine::Vector3>& pts, float spacing,
                                          LoopDistance distance);

}  // namespace content
