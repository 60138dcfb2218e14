/*
 * Turns the state of the race into sound, frame by frame. OnFirstRun finds the race, a sound
 * source and the start lamps; OnFrame stores the player's car as the listener before the updaters
 * run, since PlaceCar works out volume and pan from it. Continuous sounds go through SetLoop,
 * which keeps a loop's handle in an int, 0 meaning not started. While the frame time is 0, running
 * loops are muted rather than stopped. StopAll has to clear the handles along with the source.
 */
#include "race/RaceSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/Car.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "race/RaceManager.h"

namespace game {

using engine::Vector3;
using engine::VoiceParams;

namespace {
constexpr float kNearMetres = 6.f, kFarMetres = 150.f;
constexpr float kDrivingJump = 1.2f;   // m/s a frame that engine, brakes and nitro can give
constexpr float kKnockJump = 2.f;      // m/s a frame from which it is a knock
constexpr float kLoudKnock = 15000.f;  // N·s of a knock at full volume
constexpr float kKnockQuiet = 0.2f;    // s between two thumps of one car
constexpr float kRoarFade = 4.f;       // the roar's rise and fall, a second's share
constexpr float kMusicDuck = 0.35f;    // how far the music goes down under a full engine
constexpr float kPausedMusic = 0.25f;  // the music's gain while the race stands still (the pause panel)
constexpr float kPlayerEngine = 0.6f, kOpponentEngine = 0.4f;  // levels of the engines heard

// Eases from 0 at edge0 to 1 at edge1, with 0.5 in the middle. The edges must differ, as their
// distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// The lamp objects "Light1" ... under the race display, wherever they sit.
void FindLamps(engine::Transform& t, std::vector<engine::Ref<engine::SceneObject>>& out) {
  for (engine::Transform* child : t.children()) {
    const std::string& name = child->sceneObject().name();
    // Exactly six characters, so Light1 to Light9 match and Light10 does not.
    if (name.rfind("Light", 0) == 0 && name.size() == 6 && name[5] >= '1' && name[5] <= '9')
      out.emplace_back(&child->sceneObject());
    FindLamps(*child, out);
  }
}
}  // namespace

VoiceParams RaceSounds::Place(Vector3 listener, Vector3 right, Vector3 at, float volume) {
  Vector3 to = at - listener;
  float d = to.Magnitude();
  VoiceParams p;
  if (d >= kFarMetres) {
    p.volume = 0.f;
    return p;
  }
  // Full volume within 6 m, then falling with distance: half at 12 m. The next factor takes hold
  // from 105 m and reaches 0 at 150 m, so a car does not drop out abruptly at the limit.
  float fade = kNearMetres / std::max(d, kNearMetres);
  fade *= std::clamp((kFarMetres - d) / (kFarMetres * 0.3f), 0.f, 1.f);  // to nothing at the far end
  p.volume = volume * fade;
  // Very close up the sound stays in the middle, which also keeps d = 0 out of the division. The
  // 0.85 stops short of a full pan to one side.
  p.pan = d > 0.5f ? std::clamp(Vector3::Dot(to * (1.f / d), right.Normalized()), -1.f, 1.f) * 0.85f : 0.f;
  return p;
}

float RaceSounds::KnockImpulse(Vector3 before, Vector3 after, float mass) {
  float jump = (after - before).Magnitude();
  // Written so that NaN also gives 0. A change of 5 m/s at 1200 kg counts as 3.8 * 1200 = 4560
  // N·s, as the part that driving could explain is taken off.
  if (!(jump >= kKnockJump)) return 0.f;
  return (jump - kDrivingJump) * mass;
}

void RaceSounds::OnFirstRun() {
  race_ = sceneObject().GetComponent<RaceManager>();
  source_ = sceneObject().GetComponent<engine::SoundSource>();
  if (!source_) source_ = sceneObject().AddComponent<engine::SoundSource>();
  if (engine::SceneObject* ui = engine::SceneObject::Find("RaceUI")) FindLamps(ui->transform(), lamps_);
  lampLit_.assign(lamps_.size(), false);
}

vehicle::CarController* RaceSounds::ControllerOf(const RaceEntrant& car) {
  engine::SceneObject* o = car.thisCarObject.get();
  if (!o) return nullptr;
  Found& f = controllers_[&car];
  vehicle::CarController* c = f.controller.get();
  // The lookup is cached per entrant and repeated when the car's object was swapped or its
  // controller is gone or about to go.
  if (f.object.get() != o || !c || c->isMarkedForDestroy()) {
    c = o->GetComponent<vehicle::CarController>();
    f = {o, c};
  }
  return c;
}

const EngineVoice* RaceSounds::VoiceOf(const RaceEntrant& car) const {
  if (engines.empty()) return nullptr;
  // An id outside the table takes the voice at the nearer end.
  return &engines[static_cast<std::size_t>(std::clamp(car.car->id, 0, static_cast<int>(engines.size()) - 1))];
}

void RaceSounds::SetLoop(int& loop, const std::shared_ptr<const engine::SoundClip>& clip, VoiceParams p) {
  if (!source_ || !clip) return;
  // A loop starts only once it can be heard; from then on it keeps running, even at volume 0, and
  // just takes new parameters.
  if (loop == 0 && p.volume > 0.001f)
    loop = source_->StartLoop(clip, p);
  else if (loop)
    source_->SetLoop(loop, p);
}

void RaceSounds::OnFrame() {
  if (!race_ || !race_->myCar || !race_->myCarController) return;
  float dt = engine::GameTime::deltaTime();
  const vehicle::CarController& me = *race_->myCarController;
  listener_ = me.transform().position();
  listenerRight_ = me.transform().right();
  UpdatePlayer(dt);
  UpdateOpponents(dt);
  UpdateTyresAndWall(me, dt);
  UpdateKnocks(dt);
  UpdateStart();
  UpdateNitroAndFinish();
}

void RaceSounds::UpdateEngine(EngineSound& e, const RaceEntrant& car, const vehicle::CarController& c,
                              VoiceParams place, float dt) {
  const EngineVoice* voice = VoiceOf(car);
  if (!voice || !voice->clip) return;
  // The player may rev on the grid before the release; a held opponent's engine idles.
  float throttle = std::clamp(std::max(c.gasInput, c.isReversing() ? c.brakeInput : 0.f), 0.f, 1.f);
  if (!c.inputEnabled && &c != race_->myCarController.get()) throttle = 0.f;
  // Has to come before the level and the pitch, which both read the new revs. The level reaches
  // the voice's full loudness at full throttle on the redline.
  e.revs.Update(c.speed(), c.topSpeed(), throttle, dt);
  float level =
      voice->loudness * (0.45f + 0.55f * throttle) * (0.65f + 0.35f * e.revs.rpm() / voice->redlineRpm);
  place.volume *= level * (dt > 0.f ? 1.f : 0.f);  // silent while the race stands still
  place.pitch = e.revs.pitch();
  SetLoop(e.loop, voice->clip, place);
}

void RaceSounds::UpdatePlayer(float dt) {
  const RaceEntrant& car = *race_->myCar;
  const EngineVoice* v = VoiceOf(car);
  // Done once, as soon as a voice exists; repeating it would reset the revs each frame.
  if (!playerReady_ && v) player_.revs = EngineRevs(*v), playerReady_ = true;
  UpdateEngine(player_, car, *race_->myCarController, VoiceParams{kPlayerEngine, 1.f, 0.f}, dt);
  // At 60% of the redline this is 0.5, so the music plays at 1 - 0.35 * 0.5 = 0.825; from 90% on
  // it plays at 0.65.
  float loud = v ? Smooth(0.3f, 0.9f, player_.revs.rpm() / v->redlineRpm) : 0.f;
  // While the race stands still (the pause panel) its sounds are silent and the music plays low.
  engine::Engine::Current().audio().SetMusicDuck(dt > 0.f ? 1.f - kMusicDuck * loud : kPausedMusic);
}

VoiceParams RaceSounds::PlaceCar(const RaceEntrant& car, float volume) const {
  engine::SceneObject* o = car.thisCarObject.get();
  if (!o) return VoiceParams{0.f, 1.f, 0.f};
  return Place(listener_, listenerRight_, o->transform().position(), volume);
}

void RaceSounds::UpdateOpponents(float dt) {
  std::vector<std::pair<float, const RaceEntrant*>> byDistance;
  for (const RaceEntrant* car : race_->raceCars) {
    if (!car || car == race_->myCar || !car->thisCarObject) continue;
    // A parked car that has gone to sleep has its engine off.
    const vehicle::CarController* c = ControllerOf(*car);
    if (c && c->parked() && c->rigidBody() && c->rigidBody()->isSleeping()) continue;
    float d = (car->thisCarObject->transform().position() - listener_).Magnitude();
    if (d < kFarMetres) byDistance.emplace_back(d, car);
  }
  std::sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // The list is sorted by now, so the cut drops the farthest cars; a negative limit counts as 0.
  if (static_cast<int>(byDistance.size()) > opponentVoices)
    byDistance.resize(static_cast<std::size_t>(std::max(0, opponentVoices)));
  // Cars no longer among the nearest fall silent; newcomers start at the revs they are at.
  for (auto it = opponents_.begin(); it != opponents_.end();) {
    bool near =
        std::any_of(byDistance.begin(), byDistance.end(), [&](auto& p) { return p.second == it->first; });
    if (near) {
      ++it;
      continue;
    }
    // The entry holds the handle of its loop, so the stop must come before the erase.
    if (source_) source_->StopLoop(it->second.loop);
    it = opponents_.erase(it);
  }
  for (auto& [d, car] : byDistance) {
    vehicle::CarController* c = ControllerOf(*car);
    if (!c) continue;
    auto [it, fresh] = opponents_.try_emplace(car);
    if (fresh)
      if (const EngineVoice* v = VoiceOf(*car)) it->second.revs = EngineRevs(*v);
    // A newcomer's revs are moved on by a whole second at once instead of one frame, to catch up
    // with the car.
    UpdateEngine(it->second, *car, *c, PlaceCar(*car, kOpponentEngine), fresh ? 1.f : dt);
  }
}

bool RaceSounds::WallAlongside(const vehicle::CarController& c) const {
  engine::RigidBody* body = c.rigidBody();
  if (!body) return false;
  // Half the car's width: at least 0.9 m, and 0.15 m beyond the outermost wheel mount. With a
  // mount at 0.8 m it is 0.95 m, and the rays reach 1.2 m from the middle.
  float half = 0.9f;
  for (const engine::WheelSettings& w : body->wheels())
    half = std::max(half, std::fabs(w.mountPoint.x) + 0.15f);
  Vector3 from = c.transform().position() + c.transform().up() * 0.45f;
  for (float side : {-1.f, 1.f}) {
    engine::RaycastHit hit;
    // Only a hit without a rigid body counts as a wall, and only if its face is steeper than about
    // 53 degrees, so ground and ramps do not scrape.
    if (engine::Physics::Raycast(from, c.transform().right() * side, half + 0.25f, &hit, body, false,
                                 engine::RayFilter::Obstacles) &&
        !hit.rigidBody && std::fabs(hit.normal.y) < 0.6f)
      return true;
  }
  return false;
}

void RaceSounds::UpdateTyresAndWall(const vehicle::CarController& c, float dt) {
  float running = dt > 0.f ? 1.f : 0.f;
  float speed = std::fabs(c.speed());
  // The worst wheel on the ground decides; a skid of 1 means no slip, and wheels in the air are
  // left out.
  float slip = 0.f;
  if (engine::RigidBody* body = c.rigidBody())
    for (int i = 0; i < body->wheelCount(); ++i)
      if (body->wheelState(i).grounded) slip = std::max(slip, 1.f - body->wheelState(i).skid);
  // Slip and speed are both needed: a slip of 0.375 at 5 m/s gives 0.5 * 0.5 = 0.25, and below 2
  // m/s there is no squeal.
  float squealing = Smooth(0.15f, 0.6f, slip) * Smooth(2.f, 8.f, speed);
  SetLoop(squealLoop_, squeal, {0.5f * squealing * running, 0.9f + 0.3f * slip, 0.f});
  // The speed test comes first and saves the raycasts at a crawl.
  float scraping = speed > 2.f && WallAlongside(c) ? std::min(1.f, speed / 25.f) : 0.f;
  SetLoop(scrapeLoop_, scrape, {0.6f * scraping * running, 0.8f + speed / 60.f, 0.f});
}

void RaceSounds::UpdateKnocks(float dt) {
  // Without elapsed time there is no jump to judge, and the stored motion waits for the next
  // running frame.
  if (!(dt > 0.f)) return;
  for (const RaceEntrant* car : race_->raceCars) {
    vehicle::CarController* c = car ? ControllerOf(*car) : nullptr;
    engine::RigidBody* body = c ? c->rigidBody() : nullptr;
    if (!body) continue;
    Motion& m = motion_[car];
    Vector3 position = c->transform().position(), velocity = body->velocity();
    // A car that was moved goes farther than its speeds allow, and its change of velocity is not a
    // knock. At 30 m/s before and after, with frames of 0.02 s, the limit is 60 * 0.02 + 1 = 2.2
    // m.
    bool teleported = m.seen && (position - m.position).Magnitude() >
                                    (velocity.Magnitude() + m.velocity.Magnitude()) * dt + 1.f;
    float impulse = m.seen && !teleported ? KnockImpulse(m.velocity, velocity, body->mass()) : 0.f;
    m.quietFor = std::max(0.f, m.quietFor - dt);
    if (impulse > 0.f && m.quietFor <= 0.f && thump && source_) {
      float loud = std::min(1.f, impulse / kLoudKnock);
      VoiceParams p = car == race_->myCar ? VoiceParams{} : PlaceCar(*car, 1.f);
      p.volume *= 0.25f + 0.75f * loud;
      p.pitch = 1.15f - 0.3f * loud;  // the harder, the deeper
      if (p.volume > 0.01f) source_->PlayOneShotAt(thump, p);
      m.quietFor = kKnockQuiet;
    }
    // Stored even after a teleport, so that the next frame compares with the new place.
    m.position = position, m.velocity = velocity, m.seen = true;
  }
}

void RaceSounds::UpdateStart() {
  for (std::size_t k = 0; k < lamps_.size(); ++k) {
    bool lit = lamps_[k] && lamps_[k]->activeInHierarchy();
    // Only the change from dark to lit beeps, not each frame of a lit lamp.
    if (lit && !lampLit_[k] && beep && source_) source_->PlayOneShotAt(beep, {0.7f, 1.f, 0.f});
    lampLit_[k] = lit;
  }
  // The release tone once the race goes from the grid or the lights to racing.
  const bool racing = race_->released();
  // The tone needs an earlier frame in which the race was still held, so a race already running at
  // the first look stays silent.
  if (!racing) held_ = true;
  if (racing && held_ && !released_) {
    released_ = true;
    if (go && source_) source_->PlayOneShotAt(go, {0.8f, 1.f, 0.f});
  }
}

void RaceSounds::UpdateNitroAndFinish() {
  float dt = engine::GameTime::deltaTime();
  bool boosting = race_->raceUI && race_->raceUI->isNOSOn;
  // At 4 a second the roar needs a quarter of a second from silence to its full level.
  roarLevel_ = std::clamp(roarLevel_ + (boosting ? kRoarFade : -kRoarFade) * dt, 0.f, 1.f);
  float speed = std::fabs(race_->myCarController->speed());
  SetLoop(roarLoop_, roar, {0.55f * roarLevel_ * (dt > 0.f ? 1.f : 0.f), 0.85f + speed / 120.f, 0.f});
  if (finished_ || race_->runningPhase() != RacePhase::Finished) return;
  // Set before the clip is looked at, so the finish is handled once even without one.
  finished_ = true;
  const auto& clip = race_->result().won() ? fanfare : sting;
  if (clip && source_) source_->PlayOneShotAt(clip, {0.9f, 1.f, 0.f});
}

void RaceSounds::StopAll() {
  if (source_) source_->Stop();
  // A handle left over here would make SetLoop adjust a stopped loop instead of starting a new
  // one.
  player_.loop = squealLoop_ = scrapeLoop_ = roarLoop_ = 0;
  opponents_.clear();
  // The music's gain is set on the engine's audio, not on source_, so stopping the source does not
  // restore it.
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->audio().SetMusicDuck(1.f);
}

void RaceSounds::OnDisabled() {
  StopAll();
}

}  // namespace game
