#pragma once
// Every key the game keeps in the engine's key-value store: the profile, the race hand-off, the
// unlocks, the best times and the player's settings. Saved profiles hold these names: a key's
// text never changes.

#include <string>

namespace game {

// The profile (GAME).
inline constexpr const char* kCoinsKey = "QP_Coins";
inline constexpr const char* kCarKey = "QP_Car";              // the current car's id
inline constexpr const char* kCarsOwnedKey = "QP_CarsOwned";  // an owned list ("0,3,")
inline constexpr const char* kAvatarKey = "QP_Avatar";        // the current avatar's id
inline constexpr const char* kAvatarsOwnedKey = "QP_AvatarsOwned";
inline constexpr const char* kSoundEnabledKey = "QP_SoundEnabled";  // 1 on, 0 off

// The race hand-off: the level the next race runs, written by level selection and the win panel.
inline constexpr const char* kLevelKey = "QP_Level";  // a level index
inline constexpr const char* kTrackNumberKey = "QP_TrackNumber";
inline constexpr const char* kDifficultyKey = "QP_Difficulty";
inline constexpr const char* kTotalLapsKey = "QP_TotalLaps";

// 1 once the level of that index is unlocked: "isLevel3Unlocked".
inline std::string LevelUnlockedKey(int levelIndex) {
  return "isLevel" + std::to_string(levelIndex) + "Unlocked";
}

// The player's best times on the level of that index, in milliseconds.
inline std::string BestRaceKey(int levelIndex) {
  return "Best_RaceMs_Level" + std::to_string(levelIndex);
}
inline std::string BestLapKey(int levelIndex) {
  return "Best_LapMs_Level" + std::to_string(levelIndex);
}

// The time trial on the track of that number (data/TrialRecords.h): the best lap in milliseconds
// and the ghost of that lap, written together.
inline std::string TrialBestLapKey(int trackNumber) {
  return "Trial_BestLapMs_Track" + std::to_string(trackNumber);
}
inline std::string TrialGhostKey(int trackNumber) {
  return "Trial_Ghost_Track" + std::to_string(trackNumber);
}

// The player's settings (PlayerSettings).
inline constexpr const char* kEffectsVolumeKey = "Settings_EffectsVolume";
inline constexpr const char* kMusicVolumeKey = "Settings_MusicVolume";
inline constexpr const char* kTiltFullLockKey = "Settings_TiltFullLock";
inline constexpr const char* kTiltDeadZoneKey = "Settings_TiltDeadZone";
inline constexpr const char* kTiltLevelKey = "Settings_TiltLevel";
inline constexpr const char* kSteeringKey = "Settings_Steering";
inline constexpr const char* kGraphicsKey = "Settings_Graphics";
inline constexpr const char* kPlayerDifficultyKey = "Settings_Difficulty";

}  // namespace game
