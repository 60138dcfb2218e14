// The social links: one SocialManager for the whole run, the leaderboard screen shown once per
// press with nothing else changed, sharing that does nothing, and the screen itself in the window.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/social/LeaderboardScreen.h"
#include "platform/social/Social.h"
#include "services/SocialManager.h"
#include "services/Toast.h"
#include "support/HeadlessWorld.h"

using engine::SceneObject;
using game::SocialManager;
using social::LeaderboardScreen;
namespace ui = engine::ui;

namespace {

// Two scenes that both bring a SocialManager, as the menu scene does on every load.
struct SocialWorld {
  SocialWorld() {
    for (int i = 0; i < 2; ++i)
      w.engine.scenes().Register(i, "Scene" + std::to_string(i), [] {
        SceneObject::Create("SocialManager")->AddComponent<SocialManager>();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        auto* b = SceneObject::Create("ButtonLeaderboard", canvas);
        b->AddComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, 0}, {300, 120});
        b->AddComponent<ui::Image>();
        b->AddComponent<ui::Button>()->AddListener([] { SocialManager::instance->ShowLeaderboard(); });
      });
    w.engine.AddSystem(std::make_unique<ui::UiSystem>());
    w.engine.LoadScene(0);
  }

  testing_support::HeadlessWorld w;
};

TEST(SocialManager, TheFirstInstanceServesTheWholeRun) {
  SocialWorld s;
  SocialManager* first = SocialManager::instance.get();
  ASSERT_NE(first, nullptr);
  s.w.engine.LoadScene(1);
  s.w.engine.LoadScene(0);
  s.w.Frames(1);
  EXPECT_EQ(SocialManager::instance.get(), first);
  EXPECT_EQ(SceneObject::FindAll<SocialManager>().size(), 1u) << "the copies destroyed themselves";
}

TEST(SocialManager, LeaderboardPressShowsTheScreenOnceAndChangesNothingElse) {
  SocialWorld s;
  int before = social::LeaderboardShownCount();
  auto entries = s.w.engine.store().Entries().size();
  SceneObject::Find("ButtonLeaderboard")->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(social::LeaderboardShownCount(), before + 1);
  EXPECT_EQ(s.w.log.Count("Leaderboard screen shown"), 1);
  EXPECT_EQ(s.w.engine.store().Entries().size(), entries);

  // Headless, the clipboard is a log line; the player reads what was copied.
  std::string line = SocialManager::WinLine("LEVEL 5", 82'400);
  EXPECT_EQ(line, "I won LEVEL 5 in 01:22 in Nitro Circuit");
  SocialManager::instance->ShareLink(line);
  EXPECT_TRUE(s.w.log.Has("Clipboard: I won LEVEL 5 in 01:22 in Nitro Circuit"));
  EXPECT_EQ(game::Toast::Showing(),
            "Copied to the clipboard: \u201cI won LEVEL 5 in 01:22 in Nitro Circuit\u201d");
  social::InstallSocialBackend({{}, {}, [](const std::string&) { return false; }});
  SocialManager::instance->ShareLink(line);
  EXPECT_EQ(game::Toast::Showing(), "Could not reach the clipboard");
  EXPECT_EQ(s.w.engine.store().Entries().size(), entries);
}

// The back end and the count belong to the run: the next engine does not call into the last
// one's window (gone with it) and counts from zero.
TEST(SocialManager, ABackEndInstalledInOneRunIsNotTheNextOnes) {
  int opened = 0;
  {
    SocialWorld s;
    social::InstallSocialBackend({{}, [&opened](const std::string&) { return ++opened, true; }, {}});
    social::ShowLeaderboard({});
    EXPECT_TRUE(social::OpenUrl("https://example.org/"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(social::LeaderboardShownCount(), 1);
  }
  SocialWorld next;
  EXPECT_EQ(social::LeaderboardShownCount(), 0);
  EXPECT_TRUE(social::OpenUrl("https://example.org/"));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(next.w.log.Has("Opening https://example.org/"));
}

// What the window shows: an overlay over every game canvas, closed by its own button.
TEST(LeaderboardScreen, CoversTheGameUntilItsCloseButtonIsPressed) {
  SocialWorld s;
  social::InstallSocialBackend({[](const auto& rows) { LeaderboardScreen::Open(rows); }, {}, {}});
  SocialManager::instance->ShowLeaderboard();
  SocialManager::instance->ShowLeaderboard();
  s.w.Frames(1);
  ASSERT_TRUE(LeaderboardScreen::isOpen());
  EXPECT_EQ(SceneObject::FindAll<ui::Canvas>().size(), 2u) << "a second request opens no second screen";

  // A tap in the middle of the screen lands on the overlay, not on the game's button.
  ui::Button* game = SceneObject::Find("ButtonLeaderboard")->GetComponent<ui::Button>();
  EXPECT_NE(ui::UiSystem::ButtonAt({640, 360}), game);
  // The screen stays over a scene load, as the platform's own screen would.
  s.w.engine.LoadScene(1);
  s.w.Frames(1);
  ASSERT_TRUE(LeaderboardScreen::isOpen());

  SceneObject* close = SceneObject::Find("ButtonClose");
  ASSERT_NE(close, nullptr);
  engine::Rect r = close->GetComponent<ui::UiRect>()->ScreenRect();
  EXPECT_GE(r.width, 90.f) << "a large target";
  EXPECT_EQ(ui::UiSystem::ButtonAt({r.x + r.width / 2, r.y + r.height / 2}),
            close->GetComponent<ui::Button>());
  close->GetComponent<ui::Button>()->Press();
  s.w.Frames(1);
  EXPECT_FALSE(LeaderboardScreen::isOpen());
  EXPECT_EQ(SceneObject::Find("LeaderboardScreen"), nullptr);
  EXPECT_EQ(ui::UiSystem::ButtonAt({640, 360}),
            SceneObject::Find("ButtonLeaderboard")->GetComponent<ui::Button>());
}

}  // namespace
