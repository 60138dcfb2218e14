/*
 * Registers one prefab that assembles a race under the root it is given: a manager object with the
 * race logic and sounds, and a display object beside it. The clips are looked up when the builder
 * runs, not at registration. The time trial ties the two objects together, with its component on
 * the manager and its panel on the display.
 */
#include "content/RaceSetup.h"

#include <memory>
#include <string>

#include "content/RaceUiLayout.h"
#include "content/TimeTrialUi.h"
#include "content/audio/EngineSounds.h"
#include "data/ResourceNames.h"
#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "race/RaceManager.h"
#include "race/RaceMarshal.h"
#include "race/RaceRecorder.h"
#include "race/RaceSounds.h"
#include "race/TimeTrial.h"

namespace content {

using engine::SceneObject;

namespace {
std::shared_ptr<const engine::SoundClip> RaceClip(const std::string& name) {
  return engine::Resources::LoadAsset<engine::SoundClip>("Sounds/Race/" + name);
}

void AddRaceSounds(SceneObject& manager) {
  auto* sounds = manager.AddComponent<game::RaceSounds>();
  // Voices are pushed in id order, and voice 3 gets the clip "Sounds/Race/engine3"; keep the order
  // and the clip number in step.
  for (int id = 0; id < kEngineModels; ++id) {
    game::EngineVoice voice = EngineVoiceFor(id);
    voice.clip = RaceClip("engine" + std::to_string(id));
    sounds->engines.push_back(voice);
  }
  sounds->squeal = RaceClip("squeal");
  sounds->scrape = RaceClip("scrape");
  sounds->roar = RaceClip("roar");
  sounds->thump = RaceClip("thump");
  sounds->beep = RaceClip("beep");
  sounds->go = RaceClip("go");
  sounds->fanfare = RaceClip("fanfare");
  sounds->sting = RaceClip("sting");
}
}  // namespace

void RegisterRaceSetup(engine::ResourceRegistry& registry) {
  registry.RegisterPrefab(game::kRaceSetupName, [](SceneObject& root) {
    SceneObject* manager = SceneObject::Create("RaceManager", &root);
    manager->AddComponent<game::RaceManager>();
    manager->AddComponent<game::RaceMarshal>();
    manager->AddComponent<game::RaceRecorder>();
    // Kept for the panel below, which needs the component to exist first.
    auto* trial = manager->AddComponent<game::TimeTrial>();
    AddRaceSounds(*manager);
    SceneObject* ui = SceneObject::Create("RaceUI", &root);
    BuildRaceUi(*ui);
    BuildTimeTrialPanel(*ui, *trial);
  });
}

}  // namespace content
