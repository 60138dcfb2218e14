// Scripts while a full-screen ad holds the game: the ad's buttons and the back button reach it,
// the game's buttons under it do not.

#include <gtest/gtest.h>

#include "app/PlayerCommands.h"
#include "app/ScriptRunner.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/MobileAds.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/ScriptFixture.h"

using engine::SceneObject;
namespace ui = engine::ui;

namespace {

// Each test starts with an interstitial already showing over a game button that fills the canvas;
// clicks counts the presses that reach that button.
class AdScriptTest : public testing_support::ScriptFixture {
 protected:
  AdScriptTest() {
    // With no load delay the ad can be ready after the two frames run below.
    network = w.engine.AddSystem(std::make_unique<ads::LocalAdNetwork>(
        ads::LocalAdNetwork::Options{.overlay = true, .loadSeconds = 0.f}));
    w.engine.AddSystem(std::make_unique<ui::UiSystem>());
    app::AddPlayerCommands(runner, w.engine);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    SceneObject* button = SceneObject::Create("ButtonRace", canvas);
    button->AddComponent<ui::UiRect>()->Stretch();
    button->AddComponent<ui::Image>();
    button->AddComponent<ui::Button>()->AddListener([this] { ++clicks; });
    ads::MobileAds::Initialize("localads/app/test");
    ad.LoadAd(ads::AdRequest::Builder().Build());
    // Lets the load request finish, since an ad must be loaded before it can be shown.
    w.Frames(2);
    ad.Show();
  }
  ads::LocalAdNetwork* network = nullptr;
  ads::InterstitialAd ad{"localads/interstitial/test"};
  int clicks = 0;
};

TEST_F(AdScriptTest, TheGamesButtonsAreOutOfReachUntilTheAdIsClosed) {
  ASSERT_TRUE(network->holdsGame());
  // A press names its button directly, so the script fails with an error instead of clicking what
  // the ad covers.
  EXPECT_NE(Run("press Canvas/ButtonRace\n"), 0);
  EXPECT_NE(err.find("script:1: Canvas/ButtonRace is under the ad on screen"), std::string::npos) << err;
  // A touch names only a point, so the script succeeds; the button fills the canvas and would be
  // hit there if the ad did not hold the game.
  EXPECT_EQ(Run("touch 640 360\nrelease\nframes 2\n"), 0) << err;
  EXPECT_EQ(clicks, 0);
  // The same press that failed above now works within one script, right after the ad's own close
  // button, and gives the single click counted below.
  EXPECT_EQ(Run("expect-active AdOverlay\npress AdOverlay/ButtonClose\npress Canvas/ButtonRace\n"), 0) << err;
  EXPECT_FALSE(network->holdsGame());
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdScriptTest, TheBackButtonClosesTheAd) {
  // Escape is the key that scripts use for the back button.
  EXPECT_EQ(Run("key Escape\n"), 0) << err;
  EXPECT_FALSE(network->holdsGame());
}

}  // namespace
