#pragma once
// What a race sounds like, on the scene object "RaceManager" beside the race: every car's engine
// (the player's in the middle, the nearest few opponents placed by where they are from the
// player: panned and fading with distance), the player's tyres past their grip, its body
// scraping along a wall, a thump for every hard knock of any car, the start lamps' beeps and the
// higher tone of the release, the nitro's roar while the HUD's boost runs, and a fanfare or a
// sting at the player's finish. The music is kept a little down while the player's engine is
// loud. The sound switch's global pause silences all of it; the pause panel (a time scale of 0)
// silences the loops until the race runs again.
//
// The clips and the engines are the scene's to set (the content's race set-up does); whatever
// is missing is not played.

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/audio/SoundClip.h"
#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/audio/VoiceParams.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "race/EngineRevs.h"

namespace vehicle {
class CarController;
}

namespace game {

class RaceEntrant;
class RaceManager;

class RaceSounds : public engine::Component {
 public:
  // The engines by car model id (a missing id sounds like the last one).
  std::vector<EngineVoice> engines;
  std::shared_ptr<const engine::SoundClip> squeal, scrape, roar;  // loops
  std::shared_ptr<const engine::SoundClip> thump, beep, go, fanfare, sting;
  // How many opponents' engines are heard at once, the nearest first.
  int opponentVoices = 3;

  // Where a sound at `at` sits for a listener at `listener` whose right hand points along
  // `right`: the pan from its direction, and the volume scaled down with its distance (full
  // within 6 m, half at 12 m, nothing beyond 150 m).
  static engine::VoiceParams Place(engine::Vector3 listener, engine::Vector3 right, engine::Vector3 at,
                                   float volume);
  // The impulse in newton-seconds a knock gave a car of `mass` whose velocity jumped from
  // `before` to `after` within one frame; 0 for a change driving itself can make.
  static float KnockImpulse(engine::Vector3 before, engine::Vector3 after, float mass);

  // The player's engine now, for the display and for tests.
  float playerPitch() const { return player_.revs.pitch(); }
  int playerGear() const { return player_.revs.gear(); }
  // The opponents heard now.
  int opponentsHeard() const { return static_cast<int>(opponents_.size()); }

 protected:
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  struct EngineSound {
    EngineRevs revs;
    int loop = 0;
  };
  struct Motion {
    engine::Vector3 position, velocity;
    float quietFor = 0.f;  // seconds until this car may thump again
    bool seen = false;
  };
  // A car's controller, looked up on its object once rather than every frame.
  struct Found {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<vehicle::CarController> controller;
  };
  vehicle::CarController* ControllerOf(const RaceEntrant& car);
  const EngineVoice* VoiceOf(const RaceEntrant& car) const;
  void UpdateEngine(EngineSound& e, const RaceEntrant& car, const vehicle::CarController& c,
                    engine::VoiceParams place, float dt);
  void UpdatePlayer(float dt);
  void UpdateOpponents(float dt);
  void UpdateTyresAndWall(const vehicle::CarController& c, float dt);
  void UpdateKnocks(float dt);
  void UpdateStart();
  void UpdateNitroAndFinish();
  void SetLoop(int& loop, const std::shared_ptr<const engine::SoundClip>& clip, engine::VoiceParams p);
  void StopAll();
  bool WallAlongside(const vehicle::CarController& c) const;
  engine::VoiceParams PlaceCar(const RaceEntrant& car, float volume) const;

  RaceManager* race_ = nullptr;
  engine::Ref<engine::SoundSource> source_;
  EngineSound player_;
  std::map<const RaceEntrant*, EngineSound> opponents_;
  std::map<const RaceEntrant*, Motion> motion_;
  std::map<const RaceEntrant*, Found> controllers_;
  int squealLoop_ = 0, scrapeLoop_ = 0, roarLoop_ = 0;
  float roarLevel_ = 0.f;
  std::vector<engine::Ref<engine::SceneObject>> lamps_;
  std::vector<bool> lampLit_;
  bool held_ = false, released_ = false, finished_ = false, playerReady_ = false;
  engine::Vector3 listener_, listenerRight_ = engine::Vector3::Right();
};

}  // namespace game
