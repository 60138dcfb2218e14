/*
 * Fills a car record from its catalog values, moving the by-value name in rather than copying it
 * again.
 */
#include "data/Car.h"

namespace game {

Car::Car(std::int32_t id_, std::string carName_, std::int32_t carPrice_, float topSpeed_, float nitro_,
         float handling_, float brakes_)
    : id(id_),
      carName(std::move(carName_)),
      carPrice(carPrice_),
      topSpeed(topSpeed_),
      nitro(nitro_),
      handling(handling_),
      brakes(brakes_) {}

}  // namespace game
