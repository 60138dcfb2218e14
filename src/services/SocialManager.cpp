/*
 * Formats the player's stored best times and a won race's time for the social service and passes
 * them on. ShowLeaderboard sends the rows that BestTimeRows builds from the level catalog, while
 * ShareLink and OpenStorePage turn the service's yes or no into a toast. Nothing is kept here
 * between calls except the single live instance.
 */
#include "services/SocialManager.h"

#include "data/BestTimes.h"
#include "data/GameData.h"
#include "data/RaceTime.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SurvivorSingleton.h"
#include "services/Toast.h"

namespace game {

void SocialManager::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

std::vector<social::LeaderboardRow> SocialManager::BestTimeRows() {
  std::vector<social::LeaderboardRow> rows;
  const GameData* catalog = GameData::instance.get();
  if (!catalog) return rows;
  int index = 0;
  for (const Level& level : catalog->levels) {
    auto race = BestTimes::BestRace(index), lap = BestTimes::BestLap(index);
    // The index counts catalog levels, not rows, so it moves on before the skip below; with times
    // only for levels 0 and 2, the second row still reads index 2.
    ++index;
    if (!race && !lap) continue;
    rows.push_back({level.title, catalog->TrackName(level.trackNumber),
                    race ? FormatRaceTime(*race) : "\u2014", lap ? FormatRaceTime(*lap) : "\u2014"});
  }
  return rows;
}

void SocialManager::ShowLeaderboard() {
  social::ShowLeaderboard(BestTimeRows());
}

std::string SocialManager::WinLine(const std::string& levelTitle, int milliseconds) {
  return "I won " + levelTitle + " in " + FormatRaceTime(milliseconds, RaceTimeDigits::Seconds) +
         " in Nitro Circuit";
}

void SocialManager::ShareLink(const std::string& line) {
  if (social::CopyToClipboard(line))
    Toast::Show("Copied to the clipboard: \u201c" + line + "\u201d", 2.5f);
  else
    Toast::Show("Could not reach the clipboard", 2.f);
}

void SocialManager::OpenStorePage(const std::string& url) {
  if (social::OpenUrl(url))
    Toast::Show("Opening the store page\u2026", 2.f);
  else
    Toast::Show("Could not open a browser", 2.5f);
}

}  // namespace game
