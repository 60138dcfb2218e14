#pragma once
// How the phone's tilt becomes steering. The accelerometer reports gravity (in g; a phone lying
// face up reads -1 along its z) in the device's natural axes, which on a phone are the portrait
// ones; the game is played in landscape, so a reading is first turned into the screen's axes.
// The sideways reading the game sees is the roll of the screen's x axis against the horizon,
// measured from the way the player calibrated the phone as level, given as its sine (in g, as the
// sensor would read it). `level` is the screen-axes reading the player calibrated as level. The
// player's sensitivity and dead zone are the race's (race/PlayerControls, vehicle/TiltSteering),
// the one place that turns a reading into steering.

#include "platform/engine/core/Math.h"

namespace engine {

// Quarter turns of the screen from the device's natural orientation, counter-clockwise as the
// player sees the device: 1 is landscape with the device's right side up, 3 landscape with its
// left side up, 2 upside down.
Vector3 ToScreenAxes(Vector3 natural, int quarterTurns);
// The roll of the screen's x axis in degrees: positive with the right edge down.
float RollDegrees(Vector3 screenReading);
// The calibrated sideways reading in g (the sine of the roll from the calibrated level).
float TiltReading(Vector3 screenReading, Vector3 level);
// Whether the roll from the calibrated level is past a dead zone of that many degrees.
bool TiltBeyondDeadZone(Vector3 screenReading, Vector3 level, float deadZoneDegrees);

}  // namespace engine
