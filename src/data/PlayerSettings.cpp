/*
 * Reads the player's settings from the key-value store, checks them and hands them to the
 * renderer, the input and the mixer. Load starts from the defaults, replaces the shared record
 * behind current() and then calls Apply. The Save methods write from the record they are called
 * on. NextGraphics and Calibrate change just that record, so a new choice takes effect through
 * Apply and lasts through the matching Save method. StoredDifficulty goes to the store itself, not
 * to the shared record.
 */
#include "data/PlayerSettings.h"

#include "data/ProfileKeys.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RenderScale.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/store/Prefs.h"

namespace game {

using engine::Prefs;

namespace {

// A whole number in [lo, hi] under `key`, else `fallback` (logged when something else is stored).
std::int32_t ReadInt(const char* key, std::int32_t lo, std::int32_t hi, std::int32_t fallback) {
  auto stored = Prefs::Get(key);
  // A key that was never written is normal, as on a first run, so it falls back without a log
  // line.
  if (!stored) return fallback;
  if (const auto* n = std::get_if<std::int32_t>(&*stored); n && *n >= lo && *n <= hi) return *n;
  engine::Log::Info(std::string("Setting ") + key + " is not a whole number from " + std::to_string(lo) +
                    " to " + std::to_string(hi) + "; using " + std::to_string(fallback));
  return fallback;
}

// A missing key gives the fallback quietly. A stored number gives "" instead, which the level
// pose, steering and difficulty checks do not accept.
std::string ReadString(const char* key, std::string_view fallback) {
  auto stored = Prefs::Get(key);
  if (!stored) return std::string(fallback);
  if (const auto* s = std::get_if<std::string>(&*stored)) return *s;
  return "";  // of the other type: the caller's check logs it
}

// A graphics choice as stored: one of the renderer's scales (RenderScale::kSteps) in percent.
std::string Percent(float step) {
  // Rounding, not cutting, keeps a float product that lands just under 85 from becoming "84".
  return std::to_string(std::lround(step * 100.f));
}

bool IsGraphicsChoice(const std::string& g) {
  if (g == "auto") return true;
  for (float step : engine::RenderScale::kSteps)
    if (g == Percent(step)) return true;
  return false;
}

// "auto, 100, 85, 70 and 50".
std::string GraphicsChoices() {
  std::string list = "auto";
  const auto& steps = engine::RenderScale::kSteps;
  // The last step is joined with " and ", the ones before it with ", ".
  for (std::size_t k = 0; k < steps.size(); ++k)
    list += (k + 1 < steps.size() ? ", " : " and ") + Percent(steps[k]);
  return list;
}

// Built with the defaults on first use, so current() has a record to point at even before Load.
// Load assigns into the same object, which keeps pointers handed out earlier valid.
PlayerSettings& Current() {
  static PlayerSettings settings;
  return settings;
}

}  // namespace

PlayerSettings* PlayerSettings::current() {
  return &Current();
}

std::string PlayerSettings::FormatVector(engine::Vector3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f %.3f %.3f", v.x, v.y, v.z);
  return text;
}

// Writes `out` only on success, so a caller's default survives bad text. "0 0 -1" has length 1 and
// passes; "0 0 -9.81" and "0 0 0" fail the length check.
bool PlayerSettings::ParseVector(const std::string& text, engine::Vector3& out) {
  std::istringstream in(text);
  engine::Vector3 v;
  if (!(in >> v.x >> v.y >> v.z)) return false;
  // Anything but white space after the third number makes the text invalid, so "0 0 -1 5" is
  // refused.
  std::string rest;
  if (in >> rest) return false;
  float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A reading of gravity is about 1 g long; anything far from it was never a phone's pose.
  if (!std::isfinite(length) || length < 0.5f || length > 2.f) return false;
  out = v;
  return true;
}

PlayerSettings PlayerSettings::Load() {
  PlayerSettings s;
  // The fresh record's own initial values serve as the fallbacks, so the defaults are kept in one
  // place, the struct.
  s.effectsVolume = ReadInt(kEffectsVolumeKey, 0, 100, s.effectsVolume);
  s.musicVolume = ReadInt(kMusicVolumeKey, 0, 100, s.musicVolume);
  s.tiltFullLock = ReadInt(kTiltFullLockKey, 15, 60, s.tiltFullLock);
  s.tiltDeadZone = ReadInt(kTiltDeadZoneKey, 0, 10, s.tiltDeadZone);
  // The default pose goes in as text and is parsed back, so a missing key passes the check without
  // being logged.
  std::string level = ReadString(kTiltLevelKey, FormatVector(s.tiltLevel));
  if (!ParseVector(level, s.tiltLevel))
    engine::Log::Info(std::string("Setting ") + kTiltLevelKey + " is not a level pose; using " +
                      FormatVector(s.tiltLevel));
  std::string steering = ReadString(kSteeringKey, "tilt");
  if (steering != "tilt" && steering != "buttons")
    engine::Log::Info(std::string("Setting ") + kSteeringKey + " is neither tilt nor buttons; using tilt");
  s.steeringButtons = steering == "buttons";
  s.graphics = ReadString(kGraphicsKey, "");
  if (!s.graphics.empty() && !IsGraphicsChoice(s.graphics)) {
    engine::Log::Info(std::string("Setting ") + kGraphicsKey + " is none of " + GraphicsChoices() +
                      "; using the settings file's scale");
    // With "" here Apply leaves the render scale alone, the same as when the player never chose
    // one.
    s.graphics.clear();
  }
  s.difficulty = StoredDifficulty();
  // The shared record gets a copy, as does the caller; later changes to the returned record do not
  // reach current().
  Current() = s;
  s.Apply();
  return s;
}

// A single write is one batch too, so that its answer says whether the store took it.
bool PlayerSettings::SaveEffectsVolume() const {
  return Prefs::Batch([this] { Prefs::SetInt(kEffectsVolumeKey, effectsVolume); });
}
bool PlayerSettings::SaveMusicVolume() const {
  return Prefs::Batch([this] { Prefs::SetInt(kMusicVolumeKey, musicVolume); });
}
bool PlayerSettings::SaveTilt() const {
  // The three tilt keys share one batch, so they are saved together or not at all.
  return Prefs::Batch([this] {
    Prefs::SetInt(kTiltFullLockKey, tiltFullLock);
    Prefs::SetInt(kTiltDeadZoneKey, tiltDeadZone);
    Prefs::SetString(kTiltLevelKey, FormatVector(tiltLevel));
  });
}
bool PlayerSettings::SaveSteering() const {
  return Prefs::Batch([this] { Prefs::SetString(kSteeringKey, steeringButtons ? "buttons" : "tilt"); });
}

bool PlayerSettings::SaveGraphics() const {
  // With no choice made there is nothing to store, which counts as success and leaves the key
  // unwritten.
  return graphics.empty() || Prefs::Batch([this] { Prefs::SetString(kGraphicsKey, graphics); });
}

bool PlayerSettings::SaveDifficulty() const {
  return Prefs::Batch([this] { Prefs::SetString(kPlayerDifficultyKey, DifficultyName(difficulty)); });
}

Difficulty PlayerSettings::StoredDifficulty() {
  // Normal is set beforehand for text that ParseDifficulty turns down.
  Difficulty choice = Difficulty::Normal;
  std::string stored = ReadString(kPlayerDifficultyKey, "normal");
  if (!ParseDifficulty(stored, choice))
    engine::Log::Info(std::string("Setting ") + kPlayerDifficultyKey +
                      " is none of easy, normal and hard; using normal");
  return choice;
}

const char* PlayerSettings::DifficultyLabel(Difficulty choice) {
  return choice == Difficulty::Easy ? "EASY" : choice == Difficulty::Hard ? "HARD" : "NORMAL";
}

// Steps on from the scale the renderer has now, not from `graphics`, which may still be "" when
// the settings file set the scale.
void PlayerSettings::NextGraphics() {
  const engine::RenderScale& scale = engine::Engine::Current().renderScale();
  const auto& steps = engine::RenderScale::kSteps;
  if (scale.automatic()) {
    graphics = Percent(steps.front());
    return;
  }
  // "auto" stands unless the loop finds a following step: 85 leads to 70, while the last step, or
  // a scale that is none of the steps, leads back to "auto". Comparing as percent text avoids
  // testing floats for equality.
  graphics = "auto";
  for (std::size_t k = 0; k + 1 < steps.size(); ++k)
    if (Percent(scale.value()) == Percent(steps[k])) graphics = Percent(steps[k + 1]);
}

std::string PlayerSettings::GraphicsLabel() {
  const engine::RenderScale& scale = engine::Engine::Current().renderScale();
  if (scale.automatic()) return "AUTO";
  return Percent(scale.value()) + "%";
}

void PlayerSettings::Apply() const {
  engine::RenderScale& scale = engine::Engine::Current().renderScale();
  // The text must be "auto", "" or a whole number, as Load ensures, because std::stoi throws on
  // other words. "85" becomes a scale of 0.85, and "" matches neither branch.
  if (graphics == "auto")
    scale.SetAutomatic(true);
  else if (!graphics.empty())
    scale.Set(static_cast<float>(std::stoi(graphics)) / 100.f);
  engine::InputState& in = engine::Engine::Current().input();
  // The calibration goes to the device's reading; the sensitivity, dead zone and steering choice
  // are read by the race's controls (race/PlayerControls).
  in.tiltLevel = tiltLevel;
  // The mixer scales every effect (one-shots and the race's loops) and the music itself.
  engine::Audio::SetEffectsVolume(effectsGain());
  engine::Audio::SetMusicVolume(static_cast<float>(musicVolume) / 100.f);
}

// Sets the pose in this record alone; Apply passes it to the input and SaveTilt writes it.
void PlayerSettings::Calibrate() {
  const engine::InputState& in = engine::Engine::Current().input();
  // With no sensor (a desktop) level stays the phone lying flat.
  tiltLevel = in.hasTiltSensor ? in.screenTilt : engine::Vector3{0.f, 0.f, -1.f};
  engine::Log::Info("Tilt calibrated: level is " + FormatVector(tiltLevel));
}

}  // namespace game
