#include "menu/UI_CarSelection.h"

#include <algorithm>
#include <cctype>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ProfileKeys.h"
#include "menu/GI_Garage.h"
#include "menu/PurchaseAnswers.h"
#include "menu/UIManager.h"
#include "menu/UI_BottomBar.h"
#include "menu/UI_TopBar.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/AdManager.h"

namespace game {

namespace {

std::string UpperCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

bool Owns(const GAME::UserGameData& user, int carId) {
  return std::any_of(user.carsOwned.begin(), user.carsOwned.end(),
                     [carId](const Car* c) { return c->id == carId; });
}

void Fill(const engine::Ref<engine::ui::Image>& bar, float rating) {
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
  AdManager::showInter = true;
}

void UI_CarSelection::NextCar() {
  ++currentCar;
  if (currentCar >= static_cast<int>(GameData::instance->cars.size())) currentCar = 0;
  ShowCurrentCar();
}

void UI_CarSelection::PreviousCar() {
  --currentCar;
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
  const Car* car = GIGarage ? GIGarage->myCar : nullptr;
  GAME& game = *GAME::instance;
  if (!car || !Owns(game.user, car->id)) return;
  // Saved at every showing: the store then holds the car on display as the profile does,
  // whatever was written there by hand.
  game.Change([&](GAME::UserGameData& u) { u.currentCarId = car->id; },
              [&] {
                engine::Prefs::SetString(kCarsOwnedKey, GAME::OwnedListString(game.user.carsOwned));
                engine::Prefs::SetInt(kCarKey, car->id);
              });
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
  const bool owned = Owns(GAME::instance->user, car->id);
  if (owned) {
    if (bar) bar->HideBuyButton();
  } else if (bar) {
    bar->ShowBuyButton(car->carPrice);
  }
  if (imageLocked) imageLocked->sceneObject().SetActive(!owned);
}

// The coins, the owned list and the current car change as one change of the profile: a crash or a
// refused save keeps the car and the coins paid for it, or neither.
void UI_CarSelection::PayAndUnlock(Car& car) {
  Car* record = GameData::instance->GetCarById(car.id);
  if (!record) return;
  bool saved = GAME::instance->Change([&](GAME::UserGameData& u) {
    u.coins -= car.carPrice;
    u.carsOwned.push_back(record);
    u.currentCarId = car.id;
  });
  if (saved) engine::Log::Info("Unlocking Car " + car.carName);
  ShowCarDetails();
}

void UI_CarSelection::Button_Buy_Clicked() {
  Car* car = GIGarage ? GIGarage->myCar : nullptr;
  if (!car) return;
  GAME& game = *GAME::instance;
  if (game.user.coins < car->carPrice) {
    engine::Log::Info("Not enough cash to unlock this car");
    RefusePurchase();
    return;
  }
  engine::Ref<UI_CarSelection> self(this);
  int carId = car->id;
  AskToBuy(UpperCase(car->carName), car->carPrice, [self, carId] {
    if (self) self->BuyShownCar(carId);
  });
}

// After the Buy tap: the car must still be the one on show, and the coins still reach it.
void UI_CarSelection::BuyShownCar(int carId) {
  Car* car = GIGarage ? GIGarage->myCar : nullptr;
  GAME& game = *GAME::instance;
  if (!car || car->id != carId || Owns(game.user, carId)) return;
  if (game.user.coins < car->carPrice) return RefusePurchase();
  // One change of the profile: a crash or a refused save keeps the car and the coins paid for
  // it, or neither.
  PayAndUnlock(*car);
  if (UI_TopBar* topBar = UIManager::TopBar()) topBar->UpdateUserDetails();
}

}  // namespace game
