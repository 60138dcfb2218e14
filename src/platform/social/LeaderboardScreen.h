#pragma once
// The platform's leaderboard screen as it appears in the window: a dimmed screen with the
// service's card in the middle, the player's own best times (a line per level raced: level,
// track, best race time, best lap), a page at a time, and a close button at its top right. It
// sits over everything, takes every tap while open, and stays open across scene loads until it is
// closed by its button or the back key (Escape).

#include <vector>

#include "platform/social/Social.h"

namespace engine {
class SceneObject;
}

namespace social {

class LeaderboardScreen {
 public:
  static constexpr int kRowsPerPage = 6;

  // Opens the screen on its first page; a second call while it is open shows the new rows.
  static void Open(const std::vector<LeaderboardRow>& rows);
  static void Close();
  static bool isOpen();
  // The screen's root object while it is open, else none.
  static engine::SceneObject* root();
  // Pages through the rows; the first and the last page stay where they are.
  static void NextPage();
  static void PreviousPage();
  static int page();

  // Canvas sort order: above every game canvas.
  static constexpr int kSortOrder = 1000;
};

}  // namespace social
