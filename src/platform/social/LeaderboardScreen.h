#pragma once
// The platform's leaderboard screen as it appears in the window: a dimmed screen with the
// service's panel in the middle and a close button at its top right. It sits over everything,
// takes every tap while open, and stays open across scene loads until it is closed. The game
// never signs in, so the panel says so instead of listing scores.

namespace engine {
class SceneObject;
}

namespace social {

class LeaderboardScreen {
 public:
  // Opens the screen; a second call while it is open leaves the open one as it is.
  static void Open();
  static void Close();
  static bool isOpen();
  // The screen's root object while it is open, else none.
  static engine::SceneObject* root();

  // Canvas sort order: above every game canvas.
  static constexpr int kSortOrder = 1000;
};

}  // namespace social
