#pragma once
// Small hand-built race pieces for tests that check one rule at a time: a race controller that
// never runs its start-up (its object stays inactive), a HUD that records what it was asked, and
// cars that are a record plus an object with a car controller.

#include <deque>
#include <string>
#include <vector>

#include "data/Car.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/vehicle/CarController.h"
#include "race/RaceEntrant.h"
#include "race/RaceHud.h"
#include "race/RaceManager.h"

namespace game::testing {

class RecordingHud : public RaceHud {
 public:
  struct Call {
    std::string panel;
    int endPosition;
    bool lapStatesCleared;
  };
  void ShowWonPanel() override { Record("won"); }
  void ShowLostPanel() override { Record("lost"); }

  RaceManager* race = nullptr;
  std::vector<Call> calls;

 private:
  void Record(const char* panel) {
    bool cleared = true;
    for (const RaceEntrant* car : race->raceCars)
      cleared =
          cleared && car->currentLap == 0 && car->currentWaypoint == 0 && car->waypointsInCurrentLap.empty();
    calls.push_back({panel, race->myCarEndPosition, cleared});
  }
};

struct RaceParts {
  RaceParts() {
    engine::SceneObject* holder = engine::SceneObject::Create("Held");
    holder->SetActive(false);
    race = engine::SceneObject::Create("RaceManager", holder)->AddComponent<RaceManager>();
    hud = engine::SceneObject::Create("RaceUI", holder)->AddComponent<RecordingHud>();
    hud->race = race;
    race->raceUI = hud;
  }

  // A car in the race: the player's first when `player`.
  RaceEntrant& AddCar(bool player, int id = 0) {
    const Car& model = records.emplace_back(id, "Car " + std::to_string(id), 0, 6.f, 0.f, 5.f, 5.f);
    RaceEntrant& car = entrants.emplace_back(model, player ? Car::UserType::PLAYER : Car::UserType::AI);
    engine::SceneObject* o = engine::SceneObject::Create("Car " + std::to_string(records.size()));
    o->AddComponent<vehicle::CarController>();
    car.thisCarObject = o;
    race->raceCars.push_back(&car);
    if (player) {
      race->myCar = &car;
      race->myCarController = o->GetComponent<vehicle::CarController>();
    }
    return car;
  }
  static vehicle::CarController& ControllerOf(const RaceEntrant& car) {
    return *car.thisCarObject->GetComponent<vehicle::CarController>();
  }

  RaceManager* race = nullptr;
  RecordingHud* hud = nullptr;
  std::deque<Car> records;
  std::deque<RaceEntrant> entrants;
};

}  // namespace game::testing
