#pragma once
// What the time trial keeps of a track: the best lap and its ghost, the player's car driving that
// lap. Both live in the profile under one key each ("Trial_BestLapMs_Track3", "Trial_Ghost_Track3",
// in ProfileKeys.h) and are written in one change, so a ghost is always the ghost of the stored
// best lap. The ghost is a line of text:
//
//   NCG1 <track> <car id> <waypoints> <lap ms> <sector 1 ms> <sector 2 ms> <recording in base64>
//
// the sectors being the times at which the lap reached the ends of the first and second third of
// the track's waypoints, the recording a RaceRecorderBuffer of the one car from the lap's start.
// A ghost that is damaged, of another track, of another lap than the best or of a track whose
// waypoints changed is ignored with a log line: the trial then runs without one.
//
// A time trial pays nothing and unlocks nothing; it never reaches Career::FinishRace.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TrialGhost {
  std::int32_t track = 0;
  std::int32_t carId = 0;
  std::int32_t waypoints = 0;
  std::int32_t lapMs = 0;
  std::array<std::int32_t, 2> sectorMs{};  // lap time at the end of sectors 1 and 2
  std::vector<std::uint8_t> recording;
};

class TrialRecords {
 public:
  // The text a ghost may take in the store: well under the store's 64 KiB a value, and about
  // 40 minutes of one car's lap.
  static constexpr std::size_t kMaxGhostChars = 48 * 1024;

  // The next race scene to load is a time trial on track `trackNumber` (the button of level
  // selection, the script command `time-trial`); the race takes the request as it starts, so one
  // request makes one trial. Kept in memory only: a restart starts in the menu.
  static void Request(int trackNumber);
  static std::optional<int> TakeRequest();

  static std::optional<std::int32_t> BestLap(int trackNumber);
  // The stored ghost of the best lap on that track, checked as far as its text goes (the
  // recording is the race's to decode); none, with a log line naming the key and the fault, when
  // it is missing (no line), damaged or foreign.
  static std::optional<TrialGhost> LoadGhost(int trackNumber);
  // A new best lap and its ghost in one change of the profile. A ghost whose text would be too
  // long is not kept (the lap is, with an empty ghost), with a log line. False when the store
  // refused the change: the old best and ghost stay.
  static bool SaveBest(const TrialGhost& ghost);

  static std::string EncodeGhost(const TrialGhost& ghost);
  // The ghost in `text`, or none with the reason in `error`.
  static std::optional<TrialGhost> ParseGhost(std::string_view text, std::string& error);

  static std::string Base64(const std::vector<std::uint8_t>& bytes);
  static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
};

}  // namespace game
