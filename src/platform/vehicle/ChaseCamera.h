#pragma once
// Follows a car from behind: `distance` metres behind the car's rear (measured flat, along the
// ground) and `height` metres above its roof, looking at the car. Rear and roof are the ends of
// the car's solid colliders, measured when it becomes the target, so the same settings frame a
// hatchback and a long hypercar alike. It swings round behind the car and
// rises and falls with it smoothly, in OnLateFrame after the car has moved; the first frame
// with a new target it jumps straight into place. However short the distance, the camera is
// kept out of the car's own colliders: if
// the place it would take is inside them, it moves back until it is behind the car. It moves only its own
// object, and sets the field of view of the renderer's camera on that object: wide enough across
// on every screen shape that the car in front of it covers a small part of the picture.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace vehicle {

class ChaseCamera : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;  // the followed car
  float distance = 6.f;
  float height = 2.f;
  float rotationDamping = 3.f;  // how quickly it swings behind the car, per second
  float heightDamping = 2.f;    // how quickly it follows the car up and down, per second
  // It looks at a point this far ahead of the car's origin (flat) and this high above it, so the
  // car sits in the lower part of the picture with the road ahead above its roof.
  float lookAhead = 1.f;
  float lookHeight = 0.6f;
  float clearance = 0.25f;  // the least room it keeps from the car's colliders
  // The view is at least this wide across, in degrees, on any screen shape; its height follows
  // from the screen's shape, up to `maxFieldOfView` (a squarish screen sees less across).
  float horizontalFieldOfView = 0.f;  // 0: the camera's own field of view is left alone
  float maxFieldOfView = 75.f;

  // Where it looks for a car: ahead of it and above its origin.
  engine::Vector3 LookPoint(const engine::SceneObject& car) const;
  // The vertical field of view, in degrees, it gives a camera on a screen of this width / height.
  float FieldOfViewFor(float aspect) const;
  // Puts the camera straight into place behind its car at the next late frame, as for a new
  // target (after the car has been put somewhere else at once).
  void Snap() { followed_ = nullptr; }

 protected:
  void OnLateFrame() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  void MeasureCar(const engine::SceneObject& car);
  void ApplyFieldOfView();
  engine::Vector3 KeepOutOfCar(const engine::SceneObject& car, engine::Vector3 position) const;

  const engine::SceneObject* followed_ = nullptr;
  float yaw_ = 0.f;
  float cameraHeight_ = 0.f;
  float rear_ = 0.f;  // from the followed car's origin back to its rear, metres
  float roof_ = 0.f;  // from its origin up to its roof
  // The car's solid colliders in its own frame, measured with rear_ and roof_.
  engine::Vector3 lo_, hi_;
  bool haveBounds_ = false;
};

}  // namespace vehicle
