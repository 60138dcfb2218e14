/*
 * Keeps the best time-trial lap of each track together with a ghost, the recording of that lap, as
 * text in the key-value store. SaveBest encodes the ghost and writes lap time and ghost in one
 * profile change; LoadGhost reads them back and returns a ghost only if its text parses and it
 * matches both the track and the stored best lap. A rejected ghost is logged and the trial goes on
 * without one. Apart from the records, one pending track number is held in memory between Request
 * and TakeRequest.
 */
#include "data/TrialRecords.h"

#include <charconv>
#include <utility>

#include "data/GAME.h"
#include "data/ProfileKeys.h"
#include "data/RaceTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/store/Prefs.h"

namespace game {

using engine::Log;
using engine::Prefs;

namespace {

// First word of a stored ghost; ParseGhost refuses text that starts with any other, so changing it
// drops the ghosts already saved.
constexpr std::string_view kGhostTag = "NCG1";
// The position of a character is its 6-bit value. Sextet is the inverse, so the two must change
// together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Holds one request at most: a second Request before TakeRequest replaces the first.
std::optional<int> requested;

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Splits at single spaces, so two in a row give an empty word between them and upset the word
// count ParseGhost checks. The views point into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The number must fill the whole word and fit 32 bits: "12x", "+12", an empty word and 3000000000
// all fail.
bool WholeNumber(std::string_view word, std::int32_t& out) {
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && p == word.data() + word.size();
}

void Ignored(int track, const std::string& why) {
  Log::Info("Time trial: " + TrialGhostKey(track) + " is ignored (" + why +
            "); the trial runs without a ghost");
}

}  // namespace

void TrialRecords::Request(int trackNumber) {
  requested = trackNumber;
}

std::optional<int> TrialRecords::TakeRequest() {
  // Taking the request also clears it, so one request starts one trial and the next call gets
  // nothing.
  return std::exchange(requested, std::nullopt);
}

std::optional<std::int32_t> TrialRecords::BestLap(int trackNumber) {
  std::int32_t v = Prefs::GetInt(TrialBestLapKey(trackNumber), 0);
  // Zero stands for no stored lap, and a negative number is treated the same way.
  if (v > 0) return v;
  return std::nullopt;
}

std::string TrialRecords::Base64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes are packed into 24 bits, highest first, and cut into four sextets. The single
    // byte 77 gives sextets 19 and 16, then two pads: "TQ==".
    std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Accepts padded text without line breaks. Empty text decodes to an empty list, not to a failure,
// so ParseGhost tests for that separately.
std::optional<std::vector<std::uint8_t>> TrialRecords::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is counted in the last group alone; an '=' anywhere earlier reaches Sextet, gets -1
    // and fails the decode.
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    if (pad == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" is not a padding
    std::uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      // Pad places count as zero bits and produce no bytes below. "TQ==" gives 19, 16, 0, 0, and
      // the top eight bits of those 24 are 77 again.
      int v = k >= 4 - pad ? 0 : Sextet(text[i + k]);
      if (v < 0) return std::nullopt;
      n = n << 6 | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

std::string TrialRecords::EncodeGhost(const TrialGhost& g) {
  std::string text(kGhostTag);
  // This order is the stored format: ParseGhost fills its `fields` in the same order, so a change
  // here needs the same change there.
  for (std::int32_t v : {g.track, g.carId, g.waypoints, g.lapMs, g.sectorMs[0], g.sectorMs[1]}) {
    text.push_back(' ');
    text.append(std::to_string(v));
  }
  text.push_back(' ');
  text.append(Base64(g.recording));
  return text;
}

std::optional<TrialGhost> TrialRecords::ParseGhost(std::string_view text, std::string& error) {
  std::vector<std::string_view> words = Words(text);
  // Eight words are the tag, six numbers and the recording. A ghost encoded with an empty
  // recording ends in a space, yields seven words and is refused.
  if (words.size() != 8 || words[0] != kGhostTag) {
    error = "not a ghost of this game";
    return std::nullopt;
  }
  TrialGhost g;
  std::int32_t* fields[] = {&g.track, &g.carId, &g.waypoints, &g.lapMs, &g.sectorMs[0], &g.sectorMs[1]};
  for (int k = 0; k < 6; ++k)
    if (!WholeNumber(words[static_cast<std::size_t>(k) + 1], *fields[k])) {
      error =
          std::string("\"").append(words[static_cast<std::size_t>(k) + 1]).append("\" is not a whole number");
      return std::nullopt;
    }
  // The two sector times must rise towards the lap time, though equal values pass: 20000 and 45000
  // fit a lap of 60000, but 20000 and 15000 do not.
  if (g.track < 0 || g.carId < 0 || g.waypoints < 3 || g.lapMs <= 0 || g.sectorMs[0] <= 0 ||
      g.sectorMs[0] > g.sectorMs[1] || g.sectorMs[1] > g.lapMs) {
    error = "its numbers do not make a lap";
    return std::nullopt;
  }
  auto bytes = FromBase64(words[7]);
  if (!bytes || bytes->empty()) {
    error = "its recording is not base64";
    return std::nullopt;
  }
  g.recording = std::move(*bytes);
  return g;
}

std::optional<TrialGhost> TrialRecords::LoadGhost(int trackNumber) {
  const std::string key = TrialGhostKey(trackNumber);
  std::optional<engine::KeyValueStore::Value> stored = Prefs::Get(key);
  if (!stored) {
    // Tells a key that was never written, which is no news, from one whose value could not be
    // read, which is logged.
    if (Prefs::HoldsUnreadable(key)) Ignored(trackNumber, "the store could not read it");
    return std::nullopt;
  }
  const std::string* text = std::get_if<std::string>(&*stored);
  if (!text) {
    Ignored(trackNumber, "a number, not a ghost");
    return std::nullopt;
  }
  if (text->empty()) return std::nullopt;  // a best lap whose ghost was too long to keep
  std::string error;
  std::optional<TrialGhost> ghost = ParseGhost(*text, error);
  if (!ghost) {
    Ignored(trackNumber, error);
    return std::nullopt;
  }
  // Catches a valid ghost stored under another track's key.
  if (ghost->track != trackNumber) {
    Ignored(trackNumber, "a ghost of track " + std::to_string(ghost->track));
    return std::nullopt;
  }
  // Lap and ghost are saved as a pair, so a different lap time means one was changed without the
  // other, and the ghost would not show the lap to beat.
  std::optional<std::int32_t> best = BestLap(trackNumber);
  if (!best || *best != ghost->lapMs) {
    Ignored(trackNumber, "a ghost of a " + FormatRaceTime(ghost->lapMs) + " lap, not of the best lap " +
                             (best ? FormatRaceTime(*best) : std::string("(none)")));
    return std::nullopt;
  }
  return ghost;
}

// Overwrites whatever is stored without comparing lap times, so the caller decides that the lap is
// a new best.
bool TrialRecords::SaveBest(const TrialGhost& ghost) {
  GAME* game = GAME::instance.get();
  if (!game) {
    Log::Error("Time trial: no profile loaded, so the best lap is not kept");
    return false;
  }
  std::string text = EncodeGhost(ghost);
  if (text.size() > kMaxGhostChars) {
    Log::Info("Time trial: the ghost of a " + FormatRaceTime(ghost.lapMs) + " lap takes " +
              std::to_string(text.size()) + " characters, more than " + std::to_string(kMaxGhostChars) +
              "; the lap is kept without it");
    // The empty text is still written below: it replaces the ghost of the earlier best lap, and
    // LoadGhost takes it as no ghost without logging.
    text.clear();
  }
  // The profile itself stays as it is; the change is used to save the two trial keys together.
  return game->Change([](GAME::UserGameData&) {},
                      [&] {
                        Prefs::SetInt(TrialBestLapKey(ghost.track), ghost.lapMs);
                        Prefs::SetString(TrialGhostKey(ghost.track), text);
                      });
}

}  // namespace game
