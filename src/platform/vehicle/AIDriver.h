#pragma once
// Drives the car it sits on (a CarController on the same object) round the scene's route, the
// object "AIRoute" whose direct children, in order, are points along the racing line of a
// closed lap. It writes the car's four inputs every physics step while the car's input is on:
// it steers for a point ahead on the route, lifts and brakes before corners so as to take them
// at a speed the tyres can hold, steers away from walls and cars close ahead, backs out when
// stuck, and puts the car back on the route when it lies on its side or has left the track.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/vehicle/DriverMistakes.h"

namespace vehicle {

class CarController;

class AIDriver : public engine::Component {
 public:
  // The route; the active object "AIRoute" when left unset. Read when the driver first runs.
  engine::Ref<engine::SceneObject> route;
  float lookAhead = 5.f;            // metres ahead it steers for, at standstill
  float lookAheadPerSpeed = 0.35f;  // further metres per m/s
  float cornerShare = 0.75f;        // share of its car's cornering grip it takes corners with
  float brakingShare = 0.85f;       // share of its car's full braking it counts on
  float wallAvoidance = 1.f;        // how hard it steers away from what is close ahead
  float pace = 1.f;                 // share of the full gas it drives with at most (0..1)
  // Share of its car's engine it races with, pull and top speed (1 and up: a field faster than
  // its cars' settings). Applied to the car once, at the release.
  float power = 1.f;
  // Share of its car's tyre grip it races with (1 and up), likewise applied at the release.
  float grip = 1.f;
  // How much of a beginner's mistakes it makes, 0 (none) to 1: a hesitant start, braking late
  // into some corners and running wide through others. Set before the race starts.
  float mistakes = 0.f;

  // How far along the route the car has come since the driver started, laps included.
  float distanceDriven() const { return distanceDriven_; }
  // The speed it is aiming for now, m/s.
  float targetSpeed() const { return targetSpeed_; }
  bool isBackingOut() const { return backOutLeft_ > 0.f; }
  // Whether it has lifted off to let a car it was pushing across its path straighten up.
  bool isGivingWay() const { return giveWayLeft_ > 0.f; }
  // How many times it has done so.
  int giveWays() const { return giveWays_; }
  // How many times it has put its car back on the route.
  int recoveries() const { return recoveries_; }
  // How many corners it has got wrong (see `mistakes`).
  int slips() const { return slips_.slips(); }

 protected:
  void OnFirstRun() override;
  void OnPhysicsStep() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  bool BuildRoute();
  void BuildSpeedProfile(const CarController& car, float braking);
  float CornerSpeed(const CarController& car, float curvature) const;
  void TrackProgress(engine::Vector3 position);
  engine::Vector3 PointAt(float distance) const;
  float ProfileAt(float distance) const;
  float SteerFor(const CarController& car, engine::Vector3 target) const;
  float AvoidObstacles(const CarController& car);
  bool NeedsRescue(const CarController& car);
  bool WatchProgress();
  bool GettingNowhereFast(const CarController& car);
  bool PushingCarAcross(const CarController& car) const;
  void Rescue(CarController& car);

  void GiveWay(CarController& car);
  void Drive(CarController& car);

  engine::Ref<CarController> car_;
  DriverMistakes slips_;
  std::uint32_t luck_ = 1;               // seeds its mistakes when the race starts
  bool racing_ = false;                  // input has been on since the driver first ran
  std::vector<engine::Vector3> points_;  // the route evenly resampled
  std::vector<float> profile_;           // speed it may have at each point, m/s
  float spacing_ = 2.f;
  float routeLength_ = 0.f;
  float profileBraking_ = -1.f;
  float profileShare_ = -1.f;
  int cursor_ = -1;  // nearest resampled point
  float progress_ = 0.f;
  float distanceDriven_ = 0.f;
  float targetSpeed_ = 0.f;
  float stuckTime_ = 0.f;
  float backOutLeft_ = 0.f;
  float troubleTime_ = 0.f;
  float progressMark_ = 0.f;  // distanceDriven_ when it last got somewhere
  float sinceProgress_ = 0.f;
  float nextBackOut_ = 3.f;  // seconds without progress at which it backs out next
  int recoveries_ = 0;
  float progressRate_ = 0.f;  // metres along the route a second, smoothed over about 2 s
  float targetRate_ = 0.f;    // the speed it aimed for, smoothed the same way
  float lastDriven_ = 0.f;
  float giveWayLeft_ = 0.f;  // seconds of lifting off still to go
  float giveWayRest_ = 0.f;  // seconds before it may lift off again
  int giveWays_ = 0;
  int feelerSide_ = 0;  // which feeler looks this step: 0 left, 1 right
  float feelerCloseness_[2] = {0.f, 0.f};
};

}  // namespace vehicle
