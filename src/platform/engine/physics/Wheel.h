#pragma once
// The wheels of a raycast vehicle as plain data. A rigid body with wheels is a car: every physics
// step each wheel casts a ray down from its suspension mount, the suspension pushes the body up,
// and the tyre turns engine force, brake force and sideways grip into pushes at the contact.
// Units: metres, newtons, kilograms, degrees. Positions are in the body object's own frame.

#include "platform/engine/core/Math.h"

namespace engine {

// Fixed geometry and tuning of one wheel; changing it rebuilds the vehicle.
struct WheelSettings {
  // Where the suspension is mounted: the top of its travel, in the body object's frame.
  Vector3 mountPoint;
  float radius = 0.34f;
  // Length of the suspension at rest: the wheel centre hangs this far below the mount.
  float restLength = 0.3f;
  // How far the suspension may compress or extend from its rest length.
  float maxTravel = 0.25f;
  // Spring and dampers, per kilogram of body mass (a stiffness k sags g / (4 k) on four wheels).
  float stiffness = 35.f;
  float dampingCompression = 3.5f;
  float dampingRelaxation = 5.9f;
  // Tyre grip: the largest sideways force as a multiple of the load on the wheel.
  float frictionSlip = 1.8f;
  // How much of the sideways grip rolls the body (0 keeps it flat, 1 is the full lever).
  float rollInfluence = 0.08f;
  // The strongest push one suspension can give, in newtons.
  float maxSuspensionForce = 60000.f;
};

// What the car's controller asks of a wheel for the next physics step.
struct WheelControl {
  float steeringAngle = 0.f;  // degrees; positive turns the wheel to the right
  float engineForce = 0.f;    // newtons along the wheel's heading; negative drives backwards
  float brakeForce = 0.f;     // newtons; the most the brake may hold back the wheel's rolling
  float grip = 1.f;           // multiplies the wheel's frictionSlip (handbrake slides use < 1)
};

// What happened to a wheel in the last physics step; written by the physics back end.
struct WheelState {
  bool grounded = false;
  Vector3 contactPoint;  // world space; meaningful while grounded
  Vector3 contactNormal = Vector3::Up();
  float suspensionLength = 0.f;
  float suspensionForce = 0.f;  // newtons; the load on the wheel
  float skid = 1.f;             // 1 while the tyre grips, lower while it slides
  float spinAngle = 0.f;        // degrees the wheel has rolled, about its axle
  // The wheel's visible pose, worked out only while something draws the frames (headless, the
  // wheel objects are not moved).
  Vector3 center;       // world position of the wheel centre
  Quaternion rotation;  // world rotation: the body's turned by steering and spin
};

// The walls (barrier scenery) a car's body touched in the last physics step; written by the
// physics back end for bodies with wheels.
struct BarrierContact {
  int points = 0;  // contact points with a barrier; 0 when clear of every wall
  Vector3 normal;  // their mean normal, pointing from the walls towards the car (not normalised)
};

}  // namespace engine
