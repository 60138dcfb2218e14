/*
 * Registers the menu and track scenes and the named resources, and creates the objects that hold
 * the catalog, profile, sounds, music and services. StartQuickRace relies on both other functions:
 * it looks up a scene name that RegisterAll registered and reads the catalog that CreateSurvivors
 * has just made. It loads the track only once the level, the scene and the profile hand-off have
 * all been accepted.
 */
#include "content/Content.h"

#include "content/Assets.h"
#include "content/CarPrefabs.h"
#include "content/MenuScene.h"
#include "content/RaceSetup.h"
#include "content/TrackScene.h"
#include "content/audio/Music.h"
#include "content/tracks/TrackDef.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/store/Prefs.h"
#include "race/TouchControls.h"
#include "services/AdManager.h"
#include "services/MusicPlayer.h"
#include "services/SFXManager.h"
#include "services/SocialManager.h"
#include "services/Toast.h"

namespace content {

using engine::SceneObject;

void RegisterAll(engine::Engine& engine) {
  engine.scenes().Register(kMenuScene, "Menu", BuildMenuScene);
  // Track n takes build index n + 1 because the menu holds 0, so track 3 is scene 4. The builder
  // captures n by value, since it outlives the loop.
  for (int n = 0; n < kTrackCount; ++n)
    engine.scenes().Register(1 + n, game::TrackSceneName(n), [n] { BuildTrackScene(n); });
  // Also sets the run settings' carModels count, besides registering the prefabs.
  RegisterCars(engine.resources());
  RegisterAssets(engine.resources());
  RegisterRaceSetup(engine.resources());
}

std::string StartQuickRace(int levelIndex) {
  CreateSurvivors();
  auto& levels = game::GameData::instance->levels;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size()))
    return "--race takes a level index from 0 to " + std::to_string(levels.size() - 1) + ", not " +
           std::to_string(levelIndex);
  const game::Level& level = levels[static_cast<std::size_t>(levelIndex)];
  std::string scene = game::TrackSceneName(level.trackNumber);
  engine::Engine& engine = engine::Engine::Current();
  // Checked before the hand-off, so an unregistered track returns an error without touching the
  // profile.
  if (engine.scenes().IndexOf(scene) < 0) return "no scene named \"" + scene + "\" in this build";
  if (!game::GAME::HandOffLevel(levelIndex, level))
    return "the race cannot start: the profile could not be saved (see the log)";
  engine.LoadScene(scene);
  return {};
}

void CreateSurvivors() {
  // The catalog comes first: the profile looks its saved ids up in it when it is enabled.
  auto* catalog = SceneObject::Create("GameData")->AddComponent<game::GameData>();
  // Names already in the catalog are kept; only an empty list is filled, in Tracks() order, so
  // that index n names track n.
  if (catalog->trackNames.empty())
    for (const TrackDef& track : Tracks()) catalog->trackNames.push_back(track.name);
  auto* profile = SceneObject::Create("GAME")->AddComponent<game::GAME>();
  // The profile only says that a change was refused; the player reads it over everything.
  profile->notSaved.Listen(*profile, [] { game::Toast::Show(game::GAME::kNotSavedNotice, 4.f); });
  SceneObject* sfx = SceneObject::Create("SFXManager");
  sfx->AddComponent<engine::SoundSource>();
  auto* sounds = sfx->AddComponent<game::SFXManager>();
  // The clips load by registered path, so RegisterAssets must have run before this.
  for (const std::string& path : SoundPaths())
    sounds->listOfSounds.push_back(engine::Resources::LoadAsset<engine::SoundClip>(path));
  auto* music = SceneObject::Create("MusicPlayer")->AddComponent<game::MusicPlayer>();
  music->menuSong = MenuSong();
  music->raceSong = RaceSong();
  SceneObject::Create("SocialManager")->AddComponent<game::SocialManager>();
  SceneObject::Create("AdManager")->AddComponent<game::AdManager>();
}

}  // namespace content
