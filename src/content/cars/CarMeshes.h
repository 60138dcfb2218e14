#pragma once
// A car model's geometry, generated from its body description: the painted body, the windows,
// the lights, one wheel (drawn four times), the nitro flame, and where the wheels, exhausts and
// collision box sit. All in the car's frame: origin on the ground under the middle of the car,
// +Z forward, +Y up.

#include <array>

#include "content/cars/CarBodies.h"
#include "platform/engine/render/MeshData.h"

namespace content {

struct CarMeshes {
  engine::MeshData body;    // paint, trim and tyres' arches, vertex-coloured
  engine::MeshData glass;   // the windows
  engine::MeshData lights;  // head lights and tail lights, drawn unlit
  engine::MeshData wheel;   // tyre and rim, centred on the axle, which runs along X
  engine::MeshData flame;   // the nitro flame out of the exhausts, pointing back
  // Wheel centres at rest: front left, front right, rear left, rear right.
  std::array<engine::Vector3, 4> wheels;
  engine::Vector3 exhaust;  // the middle between the exhaust pipes' ends
  // The body's collision box.
  engine::Vector3 boxCenter, boxSize;
};

CarMeshes BuildCarMeshes(const CarBody& car);

// The marker that hovers over a car in a race: a pin pointing down at it, white (tinted by its
// material), its tip `height` above the car's origin: just over the tallest roof, low enough to
// stay clear of the race time at the top of the screen from every camera preset.
engine::MeshData TargetMarkerMesh(float height = 1.9f);

}  // namespace content
