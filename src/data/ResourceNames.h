#pragma once
// The names the game loads its scenes and resources by, which the content registers under:
// catalog ids and track numbers name them.

#include <string>

namespace game {

// The car model of catalog car `id` ("Cars/3"), a template to clone.
inline std::string CarResourceName(int id) {
  return "Cars/" + std::to_string(id);
}

// The picture of catalog avatar `id` ("Avatars/7").
inline std::string AvatarPictureName(int id) {
  return "Avatars/" + std::to_string(id);
}

// The picture of track `trackNumber`'s layout ("TrackThumbnails/2").
inline std::string TrackThumbnailName(int trackNumber) {
  return "TrackThumbnails/" + std::to_string(trackNumber);
}

// The race scene of track `trackNumber` ("Track2").
inline std::string TrackSceneName(int trackNumber) {
  return "Track" + std::to_string(trackNumber);
}

// The shared race set-up every track's loader clones in, and the markers over the race's cars.
inline constexpr const char* kRaceSetupName = "Misc/Race";
inline constexpr const char* kPlayerMarkerName = "Misc/BlueTarget";
inline constexpr const char* kOpponentMarkerName = "Misc/RedTarget";

}  // namespace game
