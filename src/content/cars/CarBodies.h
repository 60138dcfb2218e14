#pragma once
// The ten car models' bodies, from the entry hatchback to the hypercar, in catalog order: the
// proportions, paint, spoiler and lights that make each look like itself, and the handling that
// makes each drive like itself. The meshes are generated from these numbers (CarMeshes.h).
//
// A car stands on its wheels with its object's origin on the ground between them, facing +Z.

#include <vector>

#include "platform/engine/core/Math.h"

namespace content {

enum class SpoilerKind { None, Lip, Wing, BigWing };
enum class LightStyle { Round, Square, Strip };
enum class DriveKind { Front, Rear, All };

struct CarBody {
  const char* style;         // what kind of car it is, for the docs
  float length, width;       // metres, bumper to bumper and side to side
  float bodyHeight;          // sills to the top of the doors
  float clearance;           // sills above the road
  float noseHeight;          // top of the front end, as a share of bodyHeight (a low nose is a wedge)
  float tailHeight;          // top of the back end, as a share of bodyHeight
  float cabinFrom, cabinTo;  // the glasshouse's base, shares of the length from the back
  float roofFrom, roofTo;    // its flat roof, likewise
  float cabinHeight;         // roof above the doors' tops
  float roofInset;           // the roof is this much narrower each side than the body
  float wheelRadius, wheelWidth;
  float wheelbase;  // axle to axle
  engine::Color paint, accent, rim;
  bool stripes;  // two racing stripes over the bonnet, roof and boot
  SpoilerKind spoiler;
  LightStyle lights;
  // How it drives, on top of what the race sets from the catalog ratings.
  float mass;  // kilograms
  DriveKind drive;
  float grip;  // tyre grip, as a multiple of the load on the wheel
};

// Car model `id` (0 to 9).
const CarBody& CarBodyFor(int id);
inline constexpr int kCarModels = 10;

}  // namespace content
