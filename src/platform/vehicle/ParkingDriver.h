#pragma once
// Takes a car whose race is over to where it stops, on the scene object of its CarController:
// once the car is parked (CarController::Park) and has a spot (ChooseSpot), it slows, moves over
// to the side of the road away from the racing line (the route "AIRoute", as AIDriver follows
// it) and stops on the spot, steering and braking through CarController::parkingInput; then it
// lets go, and the car's body falls asleep there. A car it cannot bring there in time (blocked,
// knocked away) is let go where it is.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace vehicle {

class CarController;

class ParkingDriver : public engine::Component {
 public:
  // The racing line; the active object "AIRoute" when left unset.
  engine::Ref<engine::SceneObject> route;
  // Least distance in metres from a spot (the car's centre) to any point of the racing line.
  float clearance = 4.f;
  // Least distance between two cars' spots, centre to centre: a car's length and a gap.
  float spacing = 7.f;

  // Picks where the car will stop: ahead of it along the route, far enough on for it to slow
  // down gently, on the side of the road with more room, `clearance` from the racing line
  // everywhere (a bend that comes back counts) and `spacing` from every spot in `taken`.
  // Returns the spot; the car's position when there is no route. Call it as the car parks.
  engine::Vector3 ChooseSpot(const std::vector<engine::Vector3>& taken);
  bool hasSpot() const { return hasSpot_; }
  engine::Vector3 spot() const { return spot_; }
  // Still taking the car to its spot.
  bool driving() const { return driving_; }
  // The smallest distance from a point to the racing line, among the route's points within
  // 3 m of its height (a bridge over it does not count); a large number without a route.
  float DistanceToLine(engine::Vector3 point);

 protected:
  void OnFirstRun() override;
  void OnPhysicsStep() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  bool BuildRoute();
  float Locate(engine::Vector3 position);  // distance along the route, near the last one
  engine::Vector3 PointAt(float distance) const;
  engine::Vector3 SideAt(float distance) const;  // the unit vector to the parking side
  float RoomAt(float distance, float side) const;
  bool Fits(engine::Vector3 at, const std::vector<engine::Vector3>& taken);
  bool WayClear(float to, float side, float offset, const std::vector<engine::Vector3>& taken) const;
  float OffsetAt(float distance) const;
  float CornerLimit(const CarController& car, float braking) const;
  void Steer(CarController& car);
  void LetGo(CarController& car);

  engine::Ref<CarController> car_;
  std::vector<engine::Vector3> points_;
  std::vector<float> along_;  // distance along the route at each point
  float length_ = 0.f;
  int cursor_ = -1;
  mutable std::size_t hint_ = 0;  // where PointAt found its last point
  bool hasSpot_ = false;
  bool driving_ = false;
  engine::Vector3 spot_;
  float side_ = 1.f;         // +1 or -1 times SideAt's base direction
  float start_ = 0.f;        // distance along the route (unwrapped) where it pulls over from
  float spotAt_ = 0.f;       // distance along the route (unwrapped) of the spot
  float spotOffset_ = 0.f;   // metres from the line to the spot
  bool late_ = false;        // it keeps to the line until the last stretch before the spot
  std::vector<float> room_;  // the offset it may take every 3 m from start_ to spotAt_
  float travelled_ = 0.f;    // unwrapped distance along the route now
  float seconds_ = 0.f;
  float finishSpeed_ = 0.f;
  float stillSeconds_ = 0.f;
};

}  // namespace vehicle
