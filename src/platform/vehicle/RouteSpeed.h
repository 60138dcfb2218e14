#pragma once
// How fast a driver may go along a closed route of evenly spaced points: what each bend allows,
// then lowered so that braking still brings the car down to every later bend in time. The AI
// driver and the virtual player plan their speeds with it, each with its own idea of the grip.

#include <functional>
#include <vector>

#include "platform/engine/core/Math.h"

namespace vehicle {

// `points` are `spacing` metres apart and close on themselves. A bend's curvature (1/m) is the
// turn between the stretches `window` points before and after a point, seen from above, over
// their length; `cornerSpeed` turns it into the speed the bend allows. `braking` is in m/s².
std::vector<float> RouteSpeedProfile(const std::vector<engine::Vector3>& points, float spacing, int window,
                                     float braking, const std::function<float(float curvature)>& cornerSpeed);

}  // namespace vehicle
