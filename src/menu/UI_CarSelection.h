#pragma once
// Car selection: pages through the catalog cars in the garage, shows each car's name and four
// rating bars, makes an owned car current the moment it is shown, and sells a locked car through
// the bottom bar's buy button.

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Car;
class GI_Garage;

class UI_CarSelection : public engine::Component {
 public:
  // The car id paging starts from; the profile's current car each time the panel is shown.
  std::int32_t currentCar = 0;
  engine::Ref<engine::SceneObject> carsParent;
  engine::Ref<engine::SceneObject> currentCarObject;
  // Rating bars, filled by rating / 20.
  engine::Ref<engine::ui::Image> imageBrakes;
  engine::Ref<engine::ui::Image> imageTopSpeed;
  engine::Ref<engine::ui::Image> imageHandling;
  engine::Ref<engine::ui::Image> imageNitro;
  engine::Ref<engine::ui::Image> imageLocked;
  engine::Ref<engine::ui::Text> textNameOfCar;
  engine::Ref<GI_Garage> GIGarage;

  // The arrow buttons; paging wraps round both ways.
  void NextCar();
  void PreviousCar();
  // The bottom bar's buy button: with too few coins the refusal, else the question "Buy ONYX
  // for 5,000?", whose Buy buys the car on display.
  void Button_Buy_Clicked();
  // The question's Buy: buys car `carId` if it is still on display and the coins reach it.
  void BuyShownCar(int carId);

 protected:
  void OnEnabled() override;

 private:
  void ShowCurrentCar();
  // Shows the details of the car on display (the garage's `myCar`); an owned one becomes the
  // current car and is saved, whether it was current already or not.
  void UpdateCarDetails();
  // The details only: name, rating bars, lock mark and buy button.
  void ShowCarDetails();
};

}  // namespace game
