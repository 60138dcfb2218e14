#include "race/TimeTrial.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "data/Car.h"
#include "data/ProfileKeys.h"
#include "data/RaceTime.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "race/RaceEntrant.h"
#include "race/RaceManager.h"

namespace game {

using engine::Log;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr std::int64_t kStepMs = 20;
constexpr std::int64_t kSampleMs = 1000 / RaceRecorderBuffer::kRateHz;
constexpr const char* kWheels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr float kWheelRadius = 0.34f;
const engine::Color kAhead = engine::Color::Rgb(80, 230, 120);
const engine::Color kBehind = engine::Color::Rgb(255, 90, 70);
// Added to the ghost's light: a pale blue sheen, so it reads as no car of the race.
const engine::Color kGhostGlow = engine::Color(0.16f, 0.24f, 0.34f, 0.f);

CarPose Between(const CarPose& a, const CarPose& b, float t) {
  CarPose p;
  p.position = Vector3::Lerp(a.position, b.position, t);
  p.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  p.steerDegrees = engine::Lerp(a.steerDegrees, b.steerDegrees, t);
  p.nitro = t < 0.5f ? a.nitro : b.nitro;
  return p;
}

void Ignored(int track, const std::string& why) {
  Log::Info("Time trial: " + TrialGhostKey(track) + " is ignored (" + why +
            "); the trial runs without a ghost");
}

}  // namespace

std::string TimeTrial::FormatDelta(std::int32_t ms) {
  const std::int64_t size = std::llabs(static_cast<std::int64_t>(ms));
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld.%02lld", static_cast<long long>(size / 1000),
                static_cast<long long>(size % 1000 / 10));
  if (size < 10) return "0.00";  // level to the hundredth
  return std::string(ms < 0 ? "\u2212" : "+").append(digits);
}

std::array<int, 2> TimeTrial::SectorEnds(int waypoints) {
  return {waypoints / 3, 2 * waypoints / 3};
}

float TimeTrial::lapSeconds() const {
  if (!running_) return 0.f;
  return static_cast<float>((engine::GameTime::physicsTicks() - lapStartTick_) * kStepMs) / 1000.f;
}

void TimeTrial::OnFirstRun() {
  race_ = sceneObject().GetComponent<RaceManager>();
  RaceManager* race = race_.get();
  if (!race || !race->timeTrial) {
    if (panel) panel->SetActive(false);
    return;
  }
  track_ = race->trackNumber;
  waypoints_ = static_cast<int>(race->waypoints.size());
  sectorEnds_ = SectorEnds(waypoints_);
  best_ = TrialRecords::BestLap(track_);
  LoadGhost();
  if (panel) panel->SetActive(true);
  if (engine::ui::Text* t = textDelta.get()) {
    t->text = hasGhost() ? "VS GHOST" : "NO GHOST YET";
    t->color = engine::Color(1, 1, 1, 0.62f);
  }
  UpdateLabels();
  Log::Info("Time trial on track " + std::to_string(track_) + ": " +
            (best_ ? "best lap " + FormatRaceTime(*best_) : std::string("no best lap yet")) +
            (hasGhost() ? ", against its ghost" : ", no ghost"));
}

void TimeTrial::LoadGhost() {
  std::optional<TrialGhost> ghost = TrialRecords::LoadGhost(track_);
  if (!ghost) return;
  if (ghost->waypoints != waypoints_) {
    Ignored(track_, "a ghost of a track of " + std::to_string(ghost->waypoints) + " waypoints, not " +
                        std::to_string(waypoints_));
    return;
  }
  UseGhost(*ghost);
}

// The ghost's recording decoded and its car built; a recording that does not decode, holds
// other than one car or lasts other than its lap is not used.
void TimeTrial::UseGhost(const TrialGhost& ghost) {
  std::string error;
  std::optional<RaceRecording> poses = RaceRecording::Decode(ghost.recording, error);
  if (poses && poses->cars() != 1) error = "a recording of " + std::to_string(poses->cars()) + " cars";
  const float lapSeconds = static_cast<float>(ghost.lapMs) / 1000.f;
  if (poses && error.empty() &&
      std::abs(poses->duration() - lapSeconds) > 2.f * RaceRecorderBuffer::kInterval)
    error = "a recording of " + std::to_string(poses->duration()) + " s for a lap of " +
            FormatRaceTime(ghost.lapMs);
  if (!poses || !error.empty()) {
    Ignored(track_, error);
    return;
  }
  ghost_ = std::move(*poses);
  ghostSectors_ = ghost.sectorMs;
  ghostLapMs_ = ghost.lapMs;
  BuildGhostCar(ghost.carId);
}

// The look of the car that drove the ghost: its model built under a hidden holder (so none of
// its behaviour or physics comes to life), its chassis and flame copied with see-through
// materials, the model dropped.
void TimeTrial::BuildGhostCar(int carId) {
  if (SceneObject* old = ghostCar_.get()) SceneObject::Destroy(old);
  SceneObject* root = SceneObject::Create("Ghost");
  ghostCar_ = root;
  ghostFlame_ = nullptr;
  const engine::Prefab* prefab = engine::Resources::Load(CarResourceName(carId));
  if (!prefab) {
    Log::Info("Time trial: no car model " + CarResourceName(carId) + " for the ghost; it drives unseen");
    return;
  }
  SceneObject* holder = SceneObject::Create("GhostModel");
  holder->SetActive(false);
  SceneObject* model = SceneObject::Clone(*prefab, holder);
  std::function<void(const SceneObject&, SceneObject*)> copy = [&](const SceneObject& from,
                                                                   SceneObject* parent) {
    SceneObject* to = SceneObject::Create(from.name(), parent);
    const engine::Transform& t = from.transform();
    to->transform().SetLocalPositionAndRotation(t.localPosition(), t.localRotation());
    to->transform().SetLocalScale(t.localScale());
    if (auto* r = from.GetComponent<engine::MeshRenderer>(); r && r->material) {
      std::shared_ptr<engine::Material>& see = ghostMaterials_[r->material.get()];
      if (!see) {
        see = std::make_shared<engine::Material>(*r->material);
        see->transparent = true;
        see->color.a *= kGhostOpacity;
        see->emissive = engine::Color(see->emissive.r + kGhostGlow.r, see->emissive.g + kGhostGlow.g,
                                      see->emissive.b + kGhostGlow.b, see->emissive.a);
      }
      to->AddComponent<engine::MeshRenderer>(r->mesh, see);
    }
    for (engine::Transform* child : t.children()) copy(child->sceneObject(), to);
    to->SetActive(from.activeSelf());
  };
  for (const char* part : {"Chassis", "NOS"})
    if (engine::Transform* t = model->transform().Find(part)) copy(t->sceneObject(), root);
  SceneObject::Destroy(holder);
  if (engine::Transform* flame = root->transform().Find("NOS")) ghostFlame_ = &flame->sceneObject();
  for (int k = 0; k < 4; ++k)
    if (engine::Transform* w = root->transform().Find(std::string("Chassis/") + kWheels[k])) {
      ghostWheels_[k] = &w->sceneObject();
      ghostWheelRest_[k] = w->localRotation();
    }
}

CarPose TimeTrial::PlayerPose() const {
  CarPose pose;
  RaceManager* race = race_.get();
  SceneObject* car = race ? race->playerCarObject.get() : nullptr;
  if (!car) return now_;
  pose.position = car->transform().position();
  pose.rotation = car->transform().rotation();
  if (vehicle::CarController* c = race->myCarController.get()) pose.steerDegrees = c->steeringAngle();
  engine::Transform* flame = car->transform().Find("NOS");
  pose.nitro = flame && flame->sceneObject().activeInHierarchy();
  return pose;
}

// A physics step sees the poses the step before left, and what that step's triggers counted: a
// lap or a waypoint is timed at the step before, as the race times its laps.
void TimeTrial::OnPhysicsStep() {
  RaceManager* race = race_.get();
  if (!active() || !race || !race->myCar) return;
  const std::int64_t tick = engine::GameTime::physicsTicks();
  if (!running_) {
    if (!race->released()) return;
    running_ = true;
    now_ = PlayerPose();
    StartLap(tick);
    return;
  }
  if (race->myCar->currentLap > lapsDone_) EndLap(tick - 1);
  CheckSectors(tick - 1);
  Sample(tick);
}

void TimeTrial::StartLap(std::int64_t tick) {
  lapStartTick_ = tick;
  lap_ = std::make_unique<RaceRecorderBuffer>(1);
  lap_->Append(std::span<const CarPose>(&now_, 1));
  nextSample_ = 1;
  sectorsDone_ = 0;
  sectorMs_ = {};
  ghostRolled_ = 0.f;
  UpdateLabels();
}

void TimeTrial::Sample(std::int64_t tick) {
  last_ = now_;
  now_ = PlayerPose();
  const std::int64_t ms = (tick - lapStartTick_) * kStepMs;
  for (; nextSample_ * kSampleMs <= ms; ++nextSample_) {
    const float t = static_cast<float>(nextSample_ * kSampleMs - (ms - kStepMs)) / kStepMs;
    const CarPose pose = Between(last_, now_, t);
    lap_->Append(std::span<const CarPose>(&pose, 1));
  }
}

void TimeTrial::CheckSectors(std::int64_t tick) {
  RaceManager* race = race_.get();
  const auto counted = static_cast<int>(race->myCar->waypointsInCurrentLap.size());
  for (; sectorsDone_ < 2 && counted > sectorEnds_[static_cast<std::size_t>(sectorsDone_)]; ++sectorsDone_) {
    const auto k = static_cast<std::size_t>(sectorsDone_);
    sectorMs_[k] = static_cast<std::int32_t>((tick - lapStartTick_) * kStepMs);
    // The lap before stays on show until the new lap's first split.
    if (k == 0) sectorDelta_[1] = sectorDelta_[2] = std::nullopt;
    if (hasGhost()) {
      sectorDelta_[k] = sectorMs_[k] - ghostSectors_[k];
      ShowDelta(*sectorDelta_[k]);
    }
    UpdateLabels();
  }
}

void TimeTrial::EndLap(std::int64_t tick) {
  lapsDone_ = race_.get()->myCar->currentLap;
  lastLapMs_ = static_cast<std::int32_t>((tick - lapStartTick_) * kStepMs);
  if (best_) {
    sectorDelta_[2] = lastLapMs_ - *best_;
    ShowDelta(*sectorDelta_[2]);
  }
  Log::Info("Time trial: lap " + std::to_string(lapsDone_) + " in " + FormatRaceTime(lastLapMs_) +
            (best_ ? ", " + FormatDelta(lastLapMs_ - *best_) + " on the best" : std::string()));
  SaveIfBest(lastLapMs_);
  StartLap(tick);
}

void TimeTrial::SaveIfBest(std::int32_t lapMs) {
  if (lapMs <= 0 || (best_ && lapMs >= *best_)) return;
  RaceManager* race = race_.get();
  TrialGhost ghost;
  ghost.track = track_;
  ghost.carId = race->myCar->car ? race->myCar->car->id : 0;
  ghost.waypoints = waypoints_;
  ghost.lapMs = lapMs;
  ghost.sectorMs = sectorMs_;
  ghost.recording = lap_->Bytes();
  if (!TrialRecords::SaveBest(ghost)) {
    Log::Error("Time trial: the best lap " + FormatRaceTime(lapMs) + " was not saved");
    return;
  }
  best_ = lapMs;
  Log::Info("Time trial: a new best lap on track " + std::to_string(track_) + ", " + FormatRaceTime(lapMs) +
            ", saved with its ghost (" + std::to_string(ghost.recording.size()) + " bytes)");
  UseGhost(ghost);
}

void TimeTrial::OnFrame() {
  if (!active()) return;
  PoseGhost();
}

void TimeTrial::PoseGhost() {
  SceneObject* car = ghostCar_.get();
  if (!car) return;
  const float t = lapSeconds();
  const bool shown = hasGhost() && t <= ghost_.duration();
  if (car->activeSelf() != shown) car->SetActive(shown);
  if (!shown) return;
  const CarPose pose = ghost_.PoseAt(0, t);
  const Vector3 step = pose.position - ghostLast_;
  if (step.Magnitude() < 5.f) ghostRolled_ += Vector3::Dot(step, pose.rotation * Vector3::Forward());
  ghostLast_ = pose.position;
  car->transform().SetPositionAndRotation(pose.position, pose.rotation);
  const Quaternion spin = Quaternion::Euler(ghostRolled_ / kWheelRadius * engine::kRad2Deg, 0.f, 0.f);
  for (int k = 0; k < 4; ++k)
    if (SceneObject* w = ghostWheels_[k].get()) {
      const Quaternion steer = k < 2 ? Quaternion::Euler(0.f, pose.steerDegrees, 0.f) : Quaternion();
      w->transform().SetLocalRotation(ghostWheelRest_[k] * steer * spin);
    }
  if (SceneObject* flame = ghostFlame_.get()) flame->SetActive(pose.nitro);
}

void TimeTrial::ShowDelta(std::int32_t ms) {
  lastDelta_ = ms;
  if (engine::ui::Text* t = textDelta.get()) {
    t->text = FormatDelta(ms);
    t->color = FormatDelta(ms) == "0.00" ? engine::Color::White() : ms < 0 ? kAhead : kBehind;
  }
}

void TimeTrial::UpdateLabels() {
  if (engine::ui::Text* t = textBest.get())
    t->text = !best_       ? "NO BEST LAP YET"
              : hasGhost() ? "GHOST LAP " + FormatRaceTime(*best_)
                           : "BEST LAP " + FormatRaceTime(*best_) + "  NO GHOST";
  if (engine::ui::Text* t = textSectors.get()) {
    std::string line;
    for (std::size_t k = 0; k < sectorDelta_.size(); ++k)
      line.append(k ? "  S" : "S")
          .append(std::to_string(k + 1))
          .append(" ")
          .append(sectorDelta_[k] ? FormatDelta(*sectorDelta_[k]) : std::string("--"));
    t->text = line;
  }
}

}  // namespace game
