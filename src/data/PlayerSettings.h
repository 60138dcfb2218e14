#pragma once
// The player's settings: effects and music volumes, the tilt's sensitivity (degrees of tilt for
// full lock), dead zone and level pose, and steering by tilt or by the on-screen buttons. Each
// is stored under its own key; a stored value that is missing, of the other type or out of
// range reads as its default, and a bad one is logged with its key.

#include <cstdint>
#include <string>

#include "platform/engine/core/Math.h"

namespace game {

struct PlayerSettings {
  static constexpr const char* kEffectsVolumeKey = "Settings_EffectsVolume";
  static constexpr const char* kMusicVolumeKey = "Settings_MusicVolume";
  static constexpr const char* kTiltFullLockKey = "Settings_TiltFullLock";
  static constexpr const char* kTiltDeadZoneKey = "Settings_TiltDeadZone";
  static constexpr const char* kTiltLevelKey = "Settings_TiltLevel";
  static constexpr const char* kSteeringKey = "Settings_Steering";

  std::int32_t effectsVolume = 100;  // percent
  std::int32_t musicVolume = 80;     // percent
  std::int32_t tiltFullLock = 35;    // degrees, 15 to 60
  std::int32_t tiltDeadZone = 2;     // degrees, 0 to 10
  engine::Vector3 tiltLevel{0.f, 0.f, -1.f};
  bool steeringButtons = false;

  // The settings in force for this run; read when the profile is read.
  static PlayerSettings* current();
  // Reads every key (logging the bad ones), makes the result current and applies it.
  static PlayerSettings Load();
  // Writes the key of one setting from this record.
  void SaveEffectsVolume() const;
  void SaveMusicVolume() const;
  void SaveTilt() const;
  void SaveSteering() const;
  // Hands the tilt and steering settings to the input, so the race reads a prepared
  // accelerometer.
  void Apply() const;
  // The pose the phone is held in now becomes level (and is stored).
  void Calibrate();
  // The effects volume as a gain, 0..1.
  float effectsGain() const { return static_cast<float>(effectsVolume) / 100.f; }

  // "x y z" with three decimals, and back; false for anything else.
  static std::string FormatVector(engine::Vector3 v);
  static bool ParseVector(const std::string& text, engine::Vector3& out);
};

}  // namespace game
