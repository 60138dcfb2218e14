#pragma once
// The player's settings: effects and music volumes, the tilt's sensitivity (degrees of tilt for
// full lock), dead zone and level pose, steering by tilt or by the on-screen buttons, and how
// hard the opponents are (Easy, Normal, Hard). Each
// is stored under its own key; a stored value that is missing, of the other type or out of
// range reads as its default, and a bad one is logged with its key.

#include <cstdint>
#include <string>

#include "data/OpponentMistakes.h"
#include "platform/engine/core/Math.h"

namespace game {

struct PlayerSettings {
  std::int32_t effectsVolume = 100;  // percent
  std::int32_t musicVolume = 80;     // percent
  std::int32_t tiltFullLock = 35;    // degrees, 15 to 60
  std::int32_t tiltDeadZone = 2;     // degrees, 0 to 10
  engine::Vector3 tiltLevel{0.f, 0.f, -1.f};
  bool steeringButtons = false;
  // The 3D scene's render scale: "auto", or a percent of the screen's pixels ("100", "85", "70",
  // "50"); "" until the player chooses, leaving the scale the settings file set.
  std::string graphics;
  Difficulty difficulty = Difficulty::Normal;

  // The settings in force for this run; read when the profile is read.
  static PlayerSettings* current();
  // Reads every key (logging the bad ones), makes the result current and applies it.
  static PlayerSettings Load();
  // Writes the key of one setting from this record.
  // Each stores its setting; false when the store refused it (nothing of it was then saved).
  bool SaveEffectsVolume() const;
  bool SaveMusicVolume() const;
  bool SaveTilt() const;
  bool SaveSteering() const;
  bool SaveGraphics() const;
  bool SaveDifficulty() const;
  // The difficulty stored now: Normal when none is, or when what is stored is none of "easy",
  // "normal" and "hard" (logged with its key). Each race reads it when it starts.
  static Difficulty StoredDifficulty();
  // What the difficulty row shows: "EASY", "NORMAL" or "HARD".
  static const char* DifficultyLabel(Difficulty choice);
  // The next graphics choice after the one in force: auto, 100, 85, 70, 50, auto, ...
  void NextGraphics();
  // What the graphics row shows for the scale in force: "AUTO" or "85%".
  static std::string GraphicsLabel();
  // Hands the tilt and steering settings to the input, so the race reads a prepared
  // accelerometer, and a chosen graphics setting to the renderer.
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
