/*
 * Runs a solo trial lap by lap, timed in physics ticks. OnFirstRun reads the track's stored best
 * and ghost; when the race is no trial, track_ stays -1 and the later callbacks return at once.
 * After the release each physics step closes a finished lap, takes the splits and samples the
 * player's pose, in that order. A faster lap is saved and becomes the ghost straight away, which
 * OnFrame poses at the time the running lap has reached.
 */
#include "race/TimeTrial.h"

#include <cstdio>
#include <cstdlib>

#include "data/Car.h"
#include "data/ProfileKeys.h"
#include "data/RaceTime.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/vehicle/CarController.h"
#include "race/RaceEntrant.h"
#include "race/RaceManager.h"

namespace game {

using engine::Log;
using engine::SceneObject;
using engine::Vector3;

namespace {

const engine::Color kAhead = engine::Color::Rgb(80, 230, 120);
const engine::Color kBehind = engine::Color::Rgb(255, 90, 70);
// Added to the ghost's light: a pale blue sheen, so it reads as no car of the race.
const engine::Color kGhostGlow = engine::Color(0.16f, 0.24f, 0.34f, 0.f);

void Ignored(int track, const std::string& why) {
  Log::Info("Time trial: " + TrialGhostKey(track) + " is ignored (" + why +
            "); the trial runs without a ghost");
}

}  // namespace

std::string TimeTrial::FormatDelta(std::int32_t ms) {
  // Widening to 64 bits first lets the smallest 32-bit value lose its sign without overflow. For
  // -1057 the digits come from 1057 / 1000 = 1 and 57 / 10 = 5, giving 1.05 behind a minus sign.
  const std::int64_t size = std::llabs(static_cast<std::int64_t>(ms));
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld.%02lld", static_cast<long long>(size / 1000),
                static_cast<long long>(size % 1000 / 10));
  // Less than a hundredth would otherwise print as a signed zero, such as +0.00 for 7 ms.
  if (size < 10) return "0.00";  // level to the hundredth
  return std::string(ms < 0 ? "\u2212" : "+").append(digits);
}

std::array<int, 2> TimeTrial::SectorEnds(int waypoints) {
  // Integer division: 10 waypoints end the first two sectors at 3 and 6, and the last sector takes
  // what remains.
  return {waypoints / 3, 2 * waypoints / 3};
}

float TimeTrial::lapSeconds() const {
  if (!running_) return 0.f;
  // The lap time comes from the same ticks that stamp the samples, so PoseGhost can use it
  // directly as a time in the ghost's recording.
  return static_cast<float>((engine::GameTime::physicsTicks() - lapStartTick_) * engine::Clock::kStepMs) /
         1000.f;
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
  // Splits are taken at waypoint counts derived from the track's total, so a ghost with another
  // total has splits from other places and cannot be compared.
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
  // The poses may run shorter or longer than the lap time by up to two sampling intervals; beyond
  // that the recording is taken not to belong to this lap.
  if (poses && error.empty() &&
      std::abs(poses->duration() - lapSeconds) > 2.f * RaceRecorderBuffer::kInterval)
    error = "a recording of " + std::to_string(poses->duration()) + " s for a lap of " +
            FormatRaceTime(ghost.lapMs);
  // Nothing has been replaced up to here, so a rejected recording leaves the ghost already in use,
  // its splits and its car as they were.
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
  if (SceneObject* old = ghostCar_.root()) SceneObject::Destroy(old);
  // Emptied before the prefab is looked up, so that a missing model leaves no reference to the car
  // just destroyed.
  ghostCar_ = PosedCar();
  const engine::Prefab* prefab = engine::Resources::Load(CarResourceName(carId));
  if (!prefab) {
    Log::Info("Time trial: no car model " + CarResourceName(carId) + " for the ghost; it drives unseen");
    return;
  }
  SceneObject* holder = SceneObject::Create("GhostModel");
  holder->SetActive(false);
  SceneObject* model = SceneObject::Clone(*prefab, holder);
  ghostCar_ = PosedCar(*model, "Ghost", [this](const std::shared_ptr<engine::Material>& own) {
    // One translucent copy is kept per source material: parts that share a material go on sharing
    // one, and the opacity is multiplied in only once. The source is left untouched, since other
    // cars may be drawn with it.
    std::shared_ptr<engine::Material>& see = ghostMaterials_[own.get()];
    if (!see) {
      see = std::make_shared<engine::Material>(*own);
      see->transparent = true;
      see->color.a *= kGhostOpacity;
      see->emissive = engine::Color(see->emissive.r + kGhostGlow.r, see->emissive.g + kGhostGlow.g,
                                    see->emissive.b + kGhostGlow.b, see->emissive.a);
    }
    return see;
  });
  SceneObject::Destroy(holder);
}

CarPose TimeTrial::PlayerPose() {
  RaceManager* race = race_.get();
  if (SceneObject* car = race ? race->playerCarObject.get() : nullptr) {
    engine::Transform* flame = car->transform().Find("NOS");
    pose_ = PoseOf(*car, race->myCarController.get(), flame ? &flame->sceneObject() : nullptr);
  }
  return pose_;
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
    // pose_ must be read before StartLap, which hands it to the sampler as the first pose of the
    // lap.
    PlayerPose();
    StartLap(tick);
    return;
  }
  // A lap's end is handled before the sectors: EndLap stores the old splits and resets
  // sectorsDone_, so CheckSectors and Sample below already work on the new lap.
  if (race->myCar->currentLap > lapsDone_) EndLap(tick - 1);
  CheckSectors(tick - 1);
  Sample(tick);
}

void TimeTrial::StartLap(std::int64_t tick) {
  lapStartTick_ = tick;
  lap_ = std::make_unique<RaceRecorderBuffer>(1);
  // The pose the step the lap starts at left: read by that step's Sample.
  sampler_.Start(std::span<const CarPose>(&pose_, 1), *lap_);
  sectorsDone_ = 0;
  sectorMs_ = {};
  ghostCar_.Restart();
  UpdateLabels();
}

void TimeTrial::Sample(std::int64_t tick) {
  const CarPose now = PlayerPose();
  // When EndLap has just run with tick - 1, the new lap began one step ago, so this sample is
  // stamped one kStepMs, not 0.
  sampler_.Step((tick - lapStartTick_) * engine::Clock::kStepMs, std::span<const CarPose>(&now, 1), *lap_);
}

void TimeTrial::CheckSectors(std::int64_t tick) {
  RaceManager* race = race_.get();
  const auto counted = static_cast<int>(race->myCar->waypointsInCurrentLap.size());
  // The count must exceed the sector's end: with 9 waypoints the ends are 3 and 6, so the splits
  // fall when the 4th and the 7th are counted. Being a loop, it still records both splits, with
  // the same time, if one step passes both ends.
  for (; sectorsDone_ < 2 && counted > sectorEnds_[static_cast<std::size_t>(sectorsDone_)]; ++sectorsDone_) {
    const auto k = static_cast<std::size_t>(sectorsDone_);
    sectorMs_[k] = static_cast<std::int32_t>((tick - lapStartTick_) * engine::Clock::kStepMs);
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
  lastLapMs_ = static_cast<std::int32_t>((tick - lapStartTick_) * engine::Clock::kStepMs);
  // The finished lap is compared with the stored best rather than with the ghost, so a delta is
  // shown even when the ghost was ignored.
  if (best_) {
    sectorDelta_[2] = lastLapMs_ - *best_;
    ShowDelta(*sectorDelta_[2]);
  }
  Log::Info("Time trial: lap " + std::to_string(lapsDone_) + " in " + FormatRaceTime(lastLapMs_) +
            (best_ ? ", " + FormatDelta(lastLapMs_ - *best_) + " on the best" : std::string()));
  // Must come before StartLap, which replaces lap_ and clears sectorMs_, both of which are saved
  // here. It must also follow the delta and the log line above, because it may overwrite the best_
  // they compare with.
  SaveIfBest(lastLapMs_);
  StartLap(tick);
}

void TimeTrial::SaveIfBest(std::int32_t lapMs) {
  // A lap that only equals the best does not replace it. Without a stored best, a lap of more than
  // 0 ms qualifies.
  if (lapMs <= 0 || (best_ && lapMs >= *best_)) return;
  RaceManager* race = race_.get();
  TrialGhost ghost;
  ghost.track = track_;
  ghost.carId = race->myCar->car ? race->myCar->car->id : 0;
  ghost.waypoints = waypoints_;
  ghost.lapMs = lapMs;
  ghost.sectorMs = sectorMs_;
  ghost.recording = lap_->Bytes();
  // best_ and the ghost change only after a successful save, so after a failed one the next lap is
  // still driven against the old pair.
  if (!TrialRecords::SaveBest(ghost)) {
    Log::Error("Time trial: the best lap " + FormatRaceTime(lapMs) + " was not saved");
    return;
  }
  best_ = lapMs;
  Log::Info("Time trial: a new best lap on track " + std::to_string(track_) + ", " + FormatRaceTime(lapMs) +
            ", saved with its ghost (" + std::to_string(ghost.recording.size()) + " bytes)");
  // The ghost just saved goes through the same decoding and checks as one loaded from the profile,
  // and its car is rebuilt because the player may drive another model than the old ghost did.
  UseGhost(ghost);
}

void TimeTrial::OnFrame() {
  if (!active()) return;
  PoseGhost();
}

void TimeTrial::PoseGhost() {
  SceneObject* car = ghostCar_.root();
  if (!car) return;
  const float t = lapSeconds();
  // A player slower than the ghost outlasts its recording; the car is then hidden until StartLap
  // sets the lap time back to 0.
  const bool shown = hasGhost() && t <= ghost_.duration();
  if (car->activeSelf() != shown) car->SetActive(shown);
  if (shown) ghostCar_.Pose(ghost_.PoseAt(0, t));
}

void TimeTrial::ShowDelta(std::int32_t ms) {
  lastDelta_ = ms;
  if (engine::ui::Text* t = textDelta.get()) {
    t->text = FormatDelta(ms);
    // The colour follows the printed text, not the raw value: -7 ms prints as 0.00 and is white,
    // although it is slightly ahead.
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
    // S1 and S2 need a ghost and stay at "--" without one, while S3 needs only a stored best lap.
    for (std::size_t k = 0; k < sectorDelta_.size(); ++k)
      line.append(k ? "  S" : "S")
          .append(std::to_string(k + 1))
          .append(" ")
          .append(sectorDelta_[k] ? FormatDelta(*sectorDelta_[k]) : std::string("--"));
    t->text = line;
  }
}

}  // namespace game
