#pragma once
// One car of the catalog: its name, price and ratings. A race reads it; its own state of a car
// lives in race/RaceEntrant.

#include <cstdint>
#include <string>

namespace game {

class Car {
 public:
  enum class UserType : std::int32_t { AI = 0, PLAYER = 1 };

  Car(std::int32_t id, std::string carName, std::int32_t carPrice, float topSpeed, float nitro,
      float handling, float brakes);

  std::int32_t id;
  std::string carName;
  std::int32_t carPrice;
  // Ratings on a 0 to 20 scale.
  float topSpeed;
  float nitro;
  float handling;
  float brakes;
};

}  // namespace game
