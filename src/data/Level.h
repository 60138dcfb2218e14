#pragma once
// One level of the catalog: a track with a difficulty, a reward, a number of opponents and laps.
// A level is known by its index in GameData::levels; its title's number is the index plus 1.

#include <cstdint>
#include <string>

namespace game {

class Level {
 public:
  // Note the order: opponents before reward here, while the fields keep reward first.
  Level(std::int32_t trackNumber, std::string title, std::int32_t difficulty, std::int32_t opponents,
        std::int32_t reward, std::int32_t totalLaps)
      : trackNumber(trackNumber),
        title(std::move(title)),
        difficulty(difficulty),
        reward(reward),
        opponentCars(opponents),
        totalLaps(totalLaps) {}

  std::int32_t trackNumber;   // 0 to 7: the scene "Track<n>" and the thumbnail "TrackThumbnails/<n>"
  std::string title;          // "LEVEL 1" to "LEVEL 50"
  std::int32_t difficulty;    // 1 to 20: picks the opponents' cars
  std::int32_t reward;        // coins for winning
  std::int32_t opponentCars;  // computer-driven cars, 1 to 10
  std::int32_t totalLaps;     // 1 to 7
};

}  // namespace game
