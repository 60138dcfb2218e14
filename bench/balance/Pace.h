#pragma once
// The opponents' pace by catalog car and track, and the health of a full field over many laps.

#include "balance/LabOptions.h"

namespace lab {

// Every car alone, with an opponent's settings, two laps from a standing start on every track.
int RunPace(const LabOptions& options);
// Then a field of four cars of car 0, and of car 9, on every track.
int RunFieldPace(const LabOptions& options);
// A field of every model on every track until it has driven `options.laps` car-laps; fails (1)
// when a car was rescued more than once, reversed for more than 5 s or stalled.
int RunHealth(const LabOptions& options);

}  // namespace lab
