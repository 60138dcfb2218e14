// The time trial's records: a best lap and its ghost saved in one change and read back whole; a
// ghost the profile holds damaged or foreign is ignored with a log line naming its key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GAME.h"
#include "data/TrialRecords.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/store/Prefs.h"
#include "support/GameOnWatchedStore.h"

using engine::Prefs;
using game::TrialGhost;
using game::TrialRecords;
using testing_support::BatchWatchingStore;

namespace {

// Runs the save and load tests on a game over a watched store, with the log caught in memory. The
// base applies the seed before the sink is added, so log holds only lines written after that. A
// test calls TrialRecords, then compares its answers with the batches the store saw and the lines
// caught. The sink keeps this object's address, so an instance must not be copied or moved.
struct Started : testing_support::GameOnWatchedStore {
  explicit Started(const testing_support::Seed& seed = {}) : GameOnWatchedStore(seed) {
    sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }
  ~Started() { engine::Log::RemoveSink(sink); }
  // Gives the first matching line, or an empty string. No reason text is found in an empty string,
  // so a log line that never came fails the test too.
  std::string Logged(std::string_view part) const {
    for (const std::string& line : log)
      if (line.find(part) != std::string::npos) return line;
    return {};
  }
  std::vector<std::string> log;
  int sink = 0;
};

TrialGhost AGhost(int track = 3, int lapMs = 41'380) {
  TrialGhost g;
  g.track = track;
  g.carId = 2;
  g.waypoints = 24;
  g.lapMs = lapMs;
  g.sectorMs = {13'420, 27'500};
  // 37 is odd, so the first 256 steps give every byte value once, starting 11, 48, 85. 500 bytes
  // leave two over after groups of three, so the Base64 text ends in padding.
  for (int k = 0; k < 500; ++k) g.recording.push_back(static_cast<std::uint8_t>(k * 37 + 11));
  return g;
}

TEST(TrialRecords, ABestLapAndItsGhostAreOneChangeAndReadBackWhole) {
  Started g({{"QP_Coins", 1234}});
  const TrialGhost ghost = AGhost();
  ASSERT_TRUE(TrialRecords::SaveBest(ghost));
  EXPECT_EQ(g.store->batches, 1) << "one change";
  EXPECT_TRUE(g.store->alone.empty());
  EXPECT_EQ(g.store->inBatch, (std::vector<std::string>{"Trial_BestLapMs_Track3", "Trial_Ghost_Track3"}));
  EXPECT_EQ(Prefs::GetInt("QP_Coins"), 1234) << "a trial pays nothing";
  EXPECT_EQ(TrialRecords::BestLap(3), 41'380);
  std::optional<TrialGhost> back = TrialRecords::LoadGhost(3);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->track, 3);
  EXPECT_EQ(back->carId, 2);
  EXPECT_EQ(back->waypoints, 24);
  EXPECT_EQ(back->lapMs, 41'380);
  EXPECT_EQ(back->sectorMs, ghost.sectorMs);
  EXPECT_EQ(back->recording, ghost.recording);
  EXPECT_FALSE(TrialRecords::LoadGhost(4)) << "another track has none";
  // The message calls front() only when the check fails, and then there is a line. Coming last, it
  // also shows that a missing ghost logs nothing.
  EXPECT_TRUE(g.log.empty()) << g.log.front();
}

TEST(TrialRecords, ARefusedSaveKeepsTheOldBestAndGhost) {
  Started g;
  ASSERT_TRUE(TrialRecords::SaveBest(AGhost(3, 45'000)));
  g.store->refuseBatches = true;
  // 40'000 beats the stored 45'000, so the lap itself gives no reason to refuse; the false must
  // come from the store.
  EXPECT_FALSE(TrialRecords::SaveBest(AGhost(3, 40'000)));
  g.store->refuseBatches = false;
  EXPECT_EQ(TrialRecords::BestLap(3), 45'000);
  std::optional<TrialGhost> kept = TrialRecords::LoadGhost(3);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->lapMs, 45'000);
}

TEST(TrialRecords, ADamagedOrForeignGhostIsIgnoredWithALogLine) {
  const std::string good = TrialRecords::EncodeGhost(AGhost());
  // The recording is the last field and Base64 has no spaces, so everything after the last space
  // is the recording.
  const std::string base64 = good.substr(good.rfind(' ') + 1);
  struct Case {
    const char* what;
    engine::KeyValueStore::Value ghost;
    // Zero means no best lap: the loop leaves the key out of the seed and expects an empty answer.
    std::int32_t best;
    const char* why;
  } cases[] = {
      {"another kind of text", std::string("hello"), 41'380, "not a ghost of this game"},
      {"a number", 7, 41'380, "a number, not a ghost"},
      {"a newer version", "NCG2" + good.substr(4), 41'380, "not a ghost of this game"},
      {"a field that is no number", std::string("NCG1 3 2 24 41x380 13420 27500 ") + base64, 41'380,
       "is not a whole number"},
      {"sectors after the lap", std::string("NCG1 3 2 24 41380 13420 52000 ") + base64, 41'380,
       "do not make a lap"},
      {"a recording cut mid-quad", good.substr(0, good.size() - 3), 41'380, "not base64"},
      {"a ghost of another track", TrialRecords::EncodeGhost(AGhost(5)), 41'380, "a ghost of track 5"},
      {"a ghost of another lap", good, 40'000, "not of the best lap"},
      {"a ghost without a best lap", good, 0, "not of the best lap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::Seed seed{{"Trial_Ghost_Track3", c.ghost}};
    if (c.best > 0) seed.push_back({"Trial_BestLapMs_Track3", c.best});
    Started g(seed);
    EXPECT_FALSE(TrialRecords::LoadGhost(3));
    const std::string line = g.Logged("Trial_Ghost_Track3 is ignored");
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    EXPECT_EQ(TrialRecords::BestLap(3), c.best > 0 ? std::optional<std::int32_t>(c.best) : std::nullopt)
        << "the best lap stands";
  }
}

TEST(TrialRecords, Base64ReadsBackWhatItWroteAndRefusesTheRest) {
  std::vector<std::uint8_t> bytes;
  // Lengths 0 to 7 cover every remainder of three, and so both paddings and none. The bytes run
  // 240, 243 up to 255, then wrap to 2.
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(TrialRecords::FromBase64(TrialRecords::Base64(bytes)), bytes) << n << " bytes";
    bytes.push_back(static_cast<std::uint8_t>(0xF0 + n * 3));
  }
  EXPECT_EQ(TrialRecords::Base64({'M', 'a', 'n'}), "TWFu");
  EXPECT_EQ(TrialRecords::Base64({'M'}), "TQ==");
  // In turn: a length that is no multiple of four, a character outside the alphabet, and padding
  // in the middle, before a letter and at the start.
  for (const char* bad : {"TWF", "TW!u", "T=Fu", "TQ=A", "=QQQ"})
    EXPECT_FALSE(TrialRecords::FromBase64(bad)) << bad;
}

TEST(TrialRecords, ARequestStartsOneTrial) {
  TrialRecords::Request(6);
  EXPECT_EQ(TrialRecords::TakeRequest(), 6);
  EXPECT_FALSE(TrialRecords::TakeRequest());
}

}  // namespace
