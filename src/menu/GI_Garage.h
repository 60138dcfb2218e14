#pragma once
// The 3D garage behind the menu panels. When it starts it makes one display model of every
// catalog car (the car model's chassis with its body and wheels, named by the car id) and keeps
// them all under `carsParent`; showing a car moves its model onto the display spot and parking
// moves it far away. Paging never loads or clones anything.

#include "data/Car.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace game {

class GI_Garage : public engine::Component {
 public:
  // Local to `carsParent`.
  static constexpr engine::Vector3 kDisplaySpot{0.f, 0.25f, 0.f};
  static constexpr engine::Vector3 kParkingSpot{700.f, 700.f, 700.f};

  engine::Ref<engine::SceneObject> carsParent;
  // The catalog record of the car last shown; none until the first showing.
  Car* myCar = nullptr;
  engine::Ref<engine::SceneObject> currentCarObject;
  // Switched off one second after the garage starts.
  engine::Ref<engine::SceneObject> unusedCamera;
  // The main panel's camera, and car selection's.
  engine::Ref<engine::SceneObject> cameraMoving3D;
  engine::Ref<engine::SceneObject> cameraStill3D;

  // Parks the shown model and returns the model of the profile's current car (not yet moved),
  // or none when there is no profile or no model yet.
  engine::SceneObject* ShowCurrentCar();
  // The same for the car with that id.
  engine::SceneObject* ShowCarById(int id);
  // Moves a model to the display spot / the parking spot; none does nothing.
  void SetActiveTrue(engine::SceneObject* g);
  void SetActiveFalse(engine::SceneObject* g);

 protected:
  // After the catalog and the profile exist: builds the display models, shows the current car.
  void OnFirstRun() override;

 private:
  void BuildDisplayModel(const Car& car);
  engine::SceneObject* FindModel(int id) const;
  void SetCameraToUsed();
};

}  // namespace game
