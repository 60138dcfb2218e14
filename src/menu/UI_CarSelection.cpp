/*
 * Moves an index through the catalog and has the garage put that car on show. From then on the
 * details, the choice and the purchase all read the garage's `myCar` and not the index, so they
 * agree on one car. Buying takes two steps: the button checks the coins and asks, and the answer
 * checks car and coins again before anything is spent.
 */
#include "menu/UI_CarSelection.h"

#include <algorithm>
#include <cctype>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/Shop.h"
#include "menu/GI_Garage.h"
#include "menu/PurchaseAnswers.h"
#include "menu/UIManager.h"
#include "menu/UI_BottomBar.h"
#include "menu/UI_TopBar.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/AdManager.h"

namespace game {

namespace {

std::string UpperCase(std::string s) {
  // Works byte by byte; the unsigned char parameter matters because toupper is undefined for the
  // negative values a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

void Fill(const engine::Ref<engine::ui::Image>& bar, float rating) {
  // A rating of 15 fills 0.75 of the bar.
  if (bar) bar->fillAmount = rating / 20.f;
}

}  // namespace

void UI_CarSelection::OnEnabled() {
  if (UI_BottomBar* bar = UIManager::BottomBar()) bar->HideButtons();
  currentCar = GAME::instance->user.currentCarId;
  currentCarObject = GIGarage ? GIGarage->currentCarObject : nullptr;
  UpdateCarDetails();
  if (GIGarage) {
    if (GIGarage->cameraMoving3D) GIGarage->cameraMoving3D->SetActive(false);
    if (GIGarage->cameraStill3D) GIGarage->cameraStill3D->SetActive(true);
  }
  AdManager::Request(AdManager::Ask::Interstitial);
}

void UI_CarSelection::NextCar() {
  ++currentCar;
  if (currentCar >= static_cast<int>(GameData::instance->cars.size())) currentCar = 0;
  ShowCurrentCar();
}

void UI_CarSelection::PreviousCar() {
  --currentCar;
  // With 10 cars, stepping back from 0 gives -1 and lands on 9.
  if (currentCar < 0) currentCar = static_cast<int>(GameData::instance->cars.size()) - 1;
  ShowCurrentCar();
}

void UI_CarSelection::ShowCurrentCar() {
  currentCarObject = GIGarage->ShowCarById(currentCar);
  GIGarage->SetActiveTrue(currentCarObject.get());
  UpdateCarDetails();
}

void UI_CarSelection::UpdateCarDetails() {
  ShowCarDetails();
  // Ownership is not tested here: a locked car's id goes to the shop too, so keeping it from
  // becoming current rests on ChooseCar.
  if (const Car* car = GIGarage ? GIGarage->myCar : nullptr) Shop::ChooseCar(car->id);
}

void UI_CarSelection::ShowCarDetails() {
  const Car* car = GIGarage ? GIGarage->myCar : nullptr;
  if (!car) return;
  Fill(imageBrakes, car->brakes);
  Fill(imageTopSpeed, car->topSpeed);
  Fill(imageNitro, car->nitro);
  Fill(imageHandling, car->handling);
  if (textNameOfCar) textNameOfCar->text = UpperCase(car->carName);
  UI_BottomBar* bar = UIManager::BottomBar();
  const bool owned = Shop::OwnsCar(GAME::instance->user, car->id);
  if (owned) {
    if (bar) bar->HideBuyButton();
  } else if (bar) {
    bar->ShowBuyButton(car->carPrice);
  }
  // Set even when there is no bottom bar, so the lock mark does not depend on the buy button.
  if (imageLocked) imageLocked->sceneObject().SetActive(!owned);
}

void UI_CarSelection::Button_Buy_Clicked() {
  Car* car = GIGarage ? GIGarage->myCar : nullptr;
  if (!car) return;
  // Only a lack of coins is refused at this point; the remaining answers go on to the question and
  // are sorted out in BuyShownCar.
  if (Shop::CarAnswer(GAME::instance->user, car->id) == Shop::Answer::TooFewCoins) {
    engine::Log::Info("Not enough cash to unlock this car");
    RefusePurchase();
    return;
  }
  // The answer comes later, so the callback keeps a reference it can test and a copy of the id,
  // not the `car` pointer, which may no longer be the car on show.
  engine::Ref<UI_CarSelection> self(this);
  int carId = car->id;
  AskToBuy(UpperCase(car->carName), car->carPrice, [self, carId] {
    if (self) self->BuyShownCar(carId);
  });
}

// After the Buy tap: the car must still be the one on show, and the coins still reach it.
void UI_CarSelection::BuyShownCar(int carId) {
  Car* car = GIGarage ? GIGarage->myCar : nullptr;
  if (!car || car->id != carId) return;
  switch (Shop::CarAnswer(GAME::instance->user, carId)) {
    case Shop::Answer::TooFewCoins:
      return RefusePurchase();
    case Shop::Answer::Affordable:
      Shop::BuyCar(carId);
      // Redraws without choosing the car again; the lock and buy button go only if the shop now
      // counts the car as owned.
      ShowCarDetails();
      if (UI_TopBar* topBar = UIManager::TopBar()) topBar->UpdateUserDetails();
      return;
    default:
      return;
  }
}

}  // namespace game
