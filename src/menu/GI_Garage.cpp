/*
 * Prepares a parked display model for each catalog car that loads with a chassis, then shows cars
 * by moving these models between two fixed positions. Showing takes two steps: ShowCurrentCar or
 * ShowCarById parks the old model and returns the new one, and the caller hands that to
 * SetActiveTrue. Models are found by object name, so the name given while building must be the
 * bare car id.
 */
#include "menu/GI_Garage.h"

#include <string>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Resources.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChassisMotion.h"

namespace game {

using engine::SceneObject;

void GI_Garage::OnFirstRun() {
  // The models come first, because ShowCurrentCar looks for its model among the children of
  // carsParent.
  for (const Car& car : GameData::instance->cars) BuildDisplayModel(car);
  currentCarObject = ShowCurrentCar();
  SetActiveTrue(currentCarObject.get());
  CallAfter("SetCameraToUsed", 1.f, &GI_Garage::SetCameraToUsed);
}

// The model's chassis (body, windows, lights, wheels) is kept as the display model; the rest of
// the car (body physics, controller, exhaust flame) goes with the clone at the end of the frame.
void GI_Garage::BuildDisplayModel(const Car& car) {
  const std::string model = CarResourceName(car.id);
  const engine::Prefab* prefab = engine::Resources::Load(model);
  if (!prefab || !carsParent) {
    engine::Log::Error("The garage has no car model " + model);
    return;
  }
  SceneObject* clone = SceneObject::Clone(*prefab, carsParent.get());
  auto* controller = clone->GetComponent<vehicle::CarController>();
  SceneObject* chassis = controller ? controller->chassis.get() : nullptr;
  if (!chassis) {
    engine::Log::Error("The car model " + model + " has no chassis");
    SceneObject::Destroy(clone);
    return;
  }
  // Taken out of the clone before the clone is destroyed below, or the chassis would go with it.
  chassis->transform().SetParent(&carsParent->transform(), true);
  std::string name = clone->name();
  // FindModel compares with the plain id, so "3(Clone)" has to become "3".
  if (auto at = name.rfind("(Clone)"); at != std::string::npos) name.erase(at);
  chassis->SetName(name);
  if (auto* motion = chassis->GetComponent<vehicle::ChassisMotion>()) chassis->DestroyComponent(motion);
  chassis->SetActive(true);
  // This only moves the model to the parking spot; the object itself stays active.
  SetActiveFalse(chassis);
  SceneObject::Destroy(clone);
}

SceneObject* GI_Garage::FindModel(int id) const {
  if (!carsParent) return nullptr;
  engine::Transform* t = carsParent->transform().Find(std::to_string(id));
  return t ? &t->sceneObject() : nullptr;
}

// When the profile, the catalog record or the model is missing, the old model is already parked
// and currentCarObject still refers to it; ShowCarById stores the result of its search even when
// that is none.
SceneObject* GI_Garage::ShowCurrentCar() {
  if (currentCarObject) SetActiveFalse(currentCarObject.get());
  if (!GAME::instance) return nullptr;
  myCar = GameData::instance->GetCarById(GAME::instance->user.currentCarId);
  SceneObject* model = myCar ? FindModel(myCar->id) : nullptr;
  if (!model) return nullptr;
  currentCarObject = model;
  return model;
}

SceneObject* GI_Garage::ShowCarById(int id) {
  if (currentCarObject) SetActiveFalse(currentCarObject.get());
  myCar = GameData::instance->GetCarById(id);
  currentCarObject = FindModel(id);
  return currentCarObject.get();
}

void GI_Garage::SetActiveTrue(SceneObject* g) {
  if (g) g->transform().SetLocalPosition(kDisplaySpot);
}

void GI_Garage::SetActiveFalse(SceneObject* g) {
  if (g) g->transform().SetLocalPosition(kParkingSpot);
}

void GI_Garage::SetCameraToUsed() {
  if (unusedCamera) unusedCamera->SetActive(false);
}

}  // namespace game
