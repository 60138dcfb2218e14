#pragma once
// The time trial on the scene object "RaceManager", at work when the race was started as one
// (RaceManager::timeTrial): the player alone on the track, laps without end, against the ghost of
// the best lap driven there.
//
// Each lap of the player's car is recorded as the race recording does (20 poses a second, the
// same codec, one car) from the lap's start: the release at the lights for the first lap, the
// line for the others, timed as the race times its laps. The track's waypoints make three
// sectors (the first and second third of them, and the rest); the lap's time at the end of each
// is its split. A lap faster than the stored best becomes the best and the ghost, both saved in
// one change (TrialRecords::SaveBest), and the next lap is raced against it.
//
// The ghost is a translucent copy of the look of the car that drove it, posed every frame at the
// time the player's lap has run, from the line; it is gone once its lap is over. The HUD shows
// the split or lap just completed against the ghost's ("−0.42": ahead of it), the splits of the
// lap, and the best lap. A ghost the profile holds damaged or foreign is ignored with a log line.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TrialRecords.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "race/PosedCar.h"
#include "race/RaceRecording.h"

namespace engine {
struct Material;
}

namespace game {

class RaceManager;

class TimeTrial : public engine::Component {
 public:
  static constexpr float kGhostOpacity = 0.4f;

  // Set by the race set-up: "RaceUI/TimeTrial", shown only in a trial, and its labels.
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::ui::Text> textDelta;    // "−0.42", green ahead of the ghost, red behind
  engine::Ref<engine::ui::Text> textSectors;  // "S1 −0.12  S2 +0.30  S3 --"
  // "GHOST LAP 00:41.38"; "BEST LAP 00:41.38  NO GHOST" when the ghost was ignored; "NO BEST LAP YET"
  engine::Ref<engine::ui::Text> textBest;

  // This race is a time trial (found at the first run).
  bool active() const { return track_ >= 0; }
  int track() const { return track_; }
  bool hasGhost() const { return ghost_.cars() == 1; }
  std::optional<std::int32_t> bestLapMs() const { return best_; }
  // Laps completed in this trial, and the last one's time (0 before).
  int lapsDone() const { return lapsDone_; }
  std::int32_t lastLapMs() const { return lastLapMs_; }
  // The last split or lap against the ghost or best lap, in milliseconds; none before one.
  std::optional<std::int32_t> lastDeltaMs() const { return lastDelta_; }
  // The ghost's car, none without a ghost.
  engine::SceneObject* ghostCar() const { return ghostCar_.root(); }
  // Seconds into the lap being driven; 0 before the release.
  float lapSeconds() const;

  // A time against the ghost's: "−0.42" ahead, "+1.05" behind, "0.00" level (hundredths, cut).
  static std::string FormatDelta(std::int32_t ms);
  // The waypoint numbers that end sectors 1 and 2 of a track of `waypoints` waypoints.
  static std::array<int, 2> SectorEnds(int waypoints);

 protected:
  void OnFirstRun() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void LoadGhost();
  void UseGhost(const TrialGhost& ghost);
  void BuildGhostCar(int carId);
  void StartLap(std::int64_t tick);
  void EndLap(std::int64_t tick);
  void SaveIfBest(std::int32_t lapMs);
  void CheckSectors(std::int64_t tick);
  void Sample(std::int64_t tick);
  // The player's car's pose now (the last one read when the car is gone).
  CarPose PlayerPose();
  void PoseGhost();
  void ShowDelta(std::int32_t ms);
  void UpdateLabels();

  engine::Ref<RaceManager> race_;
  int track_ = -1;
  int waypoints_ = 0;
  std::array<int, 2> sectorEnds_{};
  std::optional<std::int32_t> best_;
  // The ghost: its poses, splits and lap time.
  RaceRecording ghost_;
  std::array<std::int32_t, 2> ghostSectors_{};
  std::int32_t ghostLapMs_ = 0;
  PosedCar ghostCar_;
  std::map<const engine::Material*, std::shared_ptr<engine::Material>> ghostMaterials_;
  // The lap being driven.
  bool running_ = false;
  std::int64_t lapStartTick_ = 0;
  std::unique_ptr<RaceRecorderBuffer> lap_;
  StepSampler sampler_;
  CarPose pose_;
  int lapsDone_ = 0;
  std::int32_t lastLapMs_ = 0;
  int sectorsDone_ = 0;
  std::array<std::int32_t, 2> sectorMs_{};
  std::array<std::optional<std::int32_t>, 3> sectorDelta_{};
  std::optional<std::int32_t> lastDelta_;
};

}  // namespace game
