// The advertising manager: its first loads, the request flags once per frame in their order,
// shows and the next request, the reward, failed loads, the single manager, and the game held
// while a full-screen ad is on screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/Ads.h"
#include "content/Content.h"
#include "data/GAME.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "services/AdManager.h"
#include "support/HeadlessWorld.h"

namespace {

using game::AdManager;
using game::GAME;

// The menu scene on a network whose loads take `loadSeconds`; the manager has had its first run.
class Ads {
 public:
  // The order matters: the settings and the network must be in place before the menu scene brings
  // in the manager, because its first run already starts loading an interstitial and a video.
  explicit Ads(ads::LocalAdNetwork::Options options = {.loadSeconds = 0.5f},
               const game::AdSettings& settings = {}) {
    // Static, so a value left by an earlier test in the same process would otherwise carry over
    // into this one.
    AdManager::RewardAd = false;
    AdManager::defaults() = settings;
    // The engine takes ownership; `network` is a plain pointer for looking at it and is valid as
    // long as `w` keeps the system.
    network = w.engine.AddSystem(std::make_unique<ads::LocalAdNetwork>(options));
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
  }
  // Valid only once the menu scene has created the manager, which the constructor sees to.
  AdManager& manager() { return *AdManager::instance; }
  int Coins() { return GAME::instance->user.coins; }
  // Runs until both first loads have been answered.
  void UntilLoaded() { w.RunFor(network->options().loadSeconds + 0.1f); }

  testing_support::HeadlessWorld w;
  ads::LocalAdNetwork* network = nullptr;
};

TEST(AdManager, TheFirstRunLoadsAnInterstitialAndAVideoAndRewardAdFollowsTheVideo) {
  Ads a;
  ASSERT_TRUE(a.manager().interstitial);
  EXPECT_FALSE(a.manager().bannerView) << "no banner unless one is asked for";
  // The rewarded video is one shared object, so the address is compared. The interstitial, by
  // contrast, is replaced after each show.
  EXPECT_EQ(a.manager().rewardBasedVideo, &ads::RewardBasedVideoAd::Instance());
  EXPECT_EQ(a.manager().interstitial->unitId(), a.manager().interstitialAndroid);
  EXPECT_FALSE(AdManager::RewardAd);
  a.UntilLoaded();
  EXPECT_EQ(a.w.log.Count("HandleInterstitialLoaded event received"), 1);
  EXPECT_EQ(a.w.log.Count("HandleRewardBasedVideoLoaded event received"), 1);
  EXPECT_TRUE(AdManager::RewardAd);
}

TEST(AdManager, EveryLoadSendsTheKeywordAMalePlayerBornOn1January1985AndNoChildDirectedTag) {
  Ads a;
  ads::AdRequest r = a.manager().CreateAdRequest();
  EXPECT_EQ(r.keywords(), std::vector<std::string>{game::AdSettings{}.keyword});
  EXPECT_EQ(r.gender(), ads::Gender::Male);
  // Stops the test here if the birthday is unset, as the next lines dereference it.
  ASSERT_TRUE(r.birthday());
  EXPECT_EQ(r.birthday()->year, 1985);
  EXPECT_EQ(r.birthday()->month, 1);
  EXPECT_EQ(r.birthday()->day, 1);
  // Compared with an optional that holds false: a tag that was never set would be an empty
  // optional and fail.
  EXPECT_EQ(r.childDirected(), std::optional<bool>(false));
}

TEST(AdManager, TheRequestsAreActedOnOnceInTheNextFrameInTheirOrder) {
  Ads a;
  // A request raises a flag and queues nothing, so asking twice before the next frame is the same
  // as asking once. The manager acts in its own fixed order, not in the order of these calls.
  AdManager::Request(AdManager::Ask::Banner);
  AdManager::Request(AdManager::Ask::Interstitial);
  AdManager::Request(AdManager::Ask::Interstitial);  // asked twice, acted on once
  AdManager::Request(AdManager::Ask::RewardedVideo);
  AdManager::Request(AdManager::Ask::RemoveBanner);
  // Marks the end of the log so far, so that the comparison below sees just the lines of the one
  // frame that handles the requests.
  std::size_t before = a.w.log.lines.size();
  a.w.Frames(1);
  std::vector<std::string> lines(a.w.log.lines.begin() + static_cast<long>(before), a.w.log.lines.end());
  // Both loads take 0.5 s and have barely begun, so the two shows can only be refused. The banner
  // adds no line in this frame.
  EXPECT_EQ(lines, (std::vector<std::string>{"Interstitial is not ready yet",
                                             "Reward based video ad is not ready yet"}));
  // The flags are cleared even where no ad could be shown.
  for (auto ask : {AdManager::Ask::Banner, AdManager::Ask::Interstitial, AdManager::Ask::RewardedVideo,
                   AdManager::Ask::RemoveBanner})
    EXPECT_FALSE(AdManager::Requested(ask));
  // The banner was requested before it was removed, in the same frame: none is left.
  EXPECT_FALSE(a.manager().bannerView);
  a.UntilLoaded();
  // Removing the banner also silences its load: no answer arrives after the time a load takes.
  EXPECT_FALSE(a.w.log.Has("HandleAdLoaded event received"));
  // The refused request is dropped, not kept until the interstitial has loaded.
  EXPECT_EQ(a.w.log.Count("Interstitial is not ready yet"), 1);
}

TEST(AdManager, ABannerRequestLoadsABannerAndRemovingOneThatIsNotThereOnlyAnswersTheRequest) {
  Ads a;
  // No banner exists yet, so there is nothing to remove, but the flag must still be cleared or it
  // would take away the banner asked for next.
  AdManager::Request(AdManager::Ask::RemoveBanner);
  a.w.Frames(1);
  EXPECT_FALSE(AdManager::Requested(AdManager::Ask::RemoveBanner));
  AdManager::Request(AdManager::Ask::Banner);
  a.w.Frames(1);
  ASSERT_TRUE(a.manager().bannerView);
  EXPECT_EQ(a.manager().bannerView->unitId(), a.manager().bannerAndroid);
  a.UntilLoaded();
  EXPECT_TRUE(a.w.log.Has("HandleAdLoaded event received"));
}

TEST(AdManager, AShownInterstitialIsReplacedByANewOneBeingLoaded) {
  Ads a;
  a.UntilLoaded();
  // Kept for comparing addresses only. The manager swaps the interstitial in the next frame, so
  // this pointer must not be dereferenced afterwards.
  const ads::InterstitialAd* shown = a.manager().interstitial.get();
  AdManager::Request(AdManager::Ask::Interstitial);
  a.w.Frames(1);
  EXPECT_FALSE(AdManager::Requested(AdManager::Ask::Interstitial));
  ASSERT_TRUE(a.manager().interstitial);
  EXPECT_NE(a.manager().interstitial.get(), shown);
  EXPECT_FALSE(a.manager().interstitial->IsLoaded()) << "the next one is being loaded";
  // The events of the show are looked for one frame after it, the same wait as for the video's
  // reward further down.
  a.w.Frames(1);
  EXPECT_TRUE(a.w.log.Has("HandleInterstitialOpened event received"));
  EXPECT_TRUE(a.w.log.Has("HandleInterstitialClosed event received"));
  a.UntilLoaded();
  // One load from the first run and one for the replacement.
  EXPECT_EQ(a.w.log.Count("HandleInterstitialLoaded event received"), 2);
  EXPECT_TRUE(a.manager().interstitial->IsLoaded());
}

TEST(AdManager, AVideoThatIsNotReadyIsLoggedAndPaysNothing) {
  Ads a;
  int coins = a.Coins();
  AdManager::Request(AdManager::Ask::RewardedVideo);
  a.w.Frames(1);
  EXPECT_TRUE(a.w.log.Has("Reward based video ad is not ready yet"));
  EXPECT_FALSE(AdManager::Requested(AdManager::Ask::RewardedVideo));
  // The video becomes ready now, but the earlier request is gone, so it neither opens nor pays.
  a.UntilLoaded();
  EXPECT_EQ(a.Coins(), coins);
  EXPECT_FALSE(a.w.log.Has("HandleRewardBasedVideoOpened event received"));
}

TEST(AdManager, AWatchedVideoPays100CoinsSavesThemAndLoadsTheNext) {
  Ads a;
  a.UntilLoaded();
  int coins = a.Coins();
  AdManager::Request(AdManager::Ask::RewardedVideo);
  // This frame shows the video and asks for the next one, which turns RewardAd off. The events and
  // the coins are checked after one more frame.
  a.w.Frames(1);
  EXPECT_FALSE(AdManager::RewardAd) << "the next video is loading";
  a.w.Frames(1);
  for (const char* line :
       {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 10 coins",
        "HandleRewardBasedVideoClosed event received"})
    EXPECT_TRUE(a.w.log.Has(line)) << line;
  // The network reports 10 coins, but the payment is a fixed 100, whatever the event says.
  EXPECT_EQ(a.Coins(), coins + 100);
  // Read from the stored preferences, to show that the reward was saved without any further action
  // of the player.
  EXPECT_EQ(engine::Prefs::GetInt("QP_Coins"), coins + 100);
  a.UntilLoaded();
  EXPECT_TRUE(AdManager::RewardAd);
}

TEST(AdManager, ARewardOfAnyReportedAmountPaysExactly100) {
  Ads a;
  struct Case {
    double amount;
    const char* type;
    const char* line;
  } cases[] = {
      {0, "coins", "HandleRewardBasedVideoRewarded event received for 0 coins"},
      {1, "coin", "HandleRewardBasedVideoRewarded event received for 1 coin"},
      {2.5, "gems", "HandleRewardBasedVideoRewarded event received for 2.5 gems"},
      {5000, "", "HandleRewardBasedVideoRewarded event received for 5000 "},
  };
  // Calls the handler directly, without a video. The log lines differ from case to case, so an
  // earlier case cannot satisfy a later check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Read again for each case, because the balance grows by 100 every time, 400 over the four
    // cases.
    int coins = a.Coins();
    // The reward takes its type first and then the amount, the reverse of the order in Case.
    a.manager().HandleRewardBasedVideoRewarded({c.type, c.amount});
    EXPECT_TRUE(a.w.log.Has(c.line));
    EXPECT_EQ(a.Coins(), coins + 100);
    EXPECT_EQ(engine::Prefs::GetInt("QP_Coins"), coins + 100);
  }
}

// A balance that 100 more coins would carry past the largest count the profile can hold stays at
// that largest count instead of turning negative.
TEST(AdManager, ARewardOnABalanceNearTheLimitStopsAtTheLargestCount) {
  Ads a;
  constexpr int kMost = std::numeric_limits<std::int32_t>::max();
  // The first start reaches the limit exactly, the second would pass it by 50, and the third is
  // already there. A plain addition would overflow a signed int in the last two, which C++ leaves
  // undefined.
  for (int start : {kMost - 100, kMost - 50, kMost}) {
    SCOPED_TRACE(start);
    GAME::instance->user.coins = start;
    a.manager().HandleRewardBasedVideoRewarded({"coins", 10});
    EXPECT_EQ(a.Coins(), kMost);
    // The stored balance must stop at the limit too, or the next start would read a different
    // count than the one shown.
    EXPECT_EQ(engine::Prefs::GetInt("QP_Coins"), kMost);
  }
}

TEST(AdManager, ARewardOutsideTheMenuIsStillPaidAndSaved) {
  Ads a;
  a.UntilLoaded();
  int coins = a.Coins();
  // The manager outlives the menu scene, so a request made on the track is still answered. The
  // video was loaded before the change of scene.
  ASSERT_TRUE(a.w.engine.LoadScene("Track0"));
  a.w.Frames(1);
  AdManager::Request(AdManager::Ask::RewardedVideo);
  // The first frame shows the video, the second brings the reward.
  a.w.Frames(2);
  EXPECT_EQ(a.Coins(), coins + 100);
  EXPECT_EQ(engine::Prefs::GetInt("QP_Coins"), coins + 100);
}

TEST(AdManager, AMenuReloadKeepsTheFirstManager) {
  Ads a;
  AdManager* first = &a.manager();
  // The menu scene holds a manager of its own, so loading it again would leave two if the newcomer
  // did not give way.
  a.w.engine.LoadScene(content::kMenuScene);
  a.w.Frames(1);
  EXPECT_EQ(engine::SceneObject::FindAll<AdManager>(), std::vector<AdManager*>{first});
  EXPECT_EQ(&a.manager(), first);
  a.UntilLoaded();
  EXPECT_TRUE(AdManager::RewardAd) << "the first manager goes on refreshing it";
  // Turned off by hand: that it is on again one frame later shows that the manager copies the
  // video's state in its frame and does not rely on the loaded event alone.
  AdManager::RewardAd = false;
  a.w.Frames(1);
  EXPECT_TRUE(AdManager::RewardAd);
  // A second manager subscribed to the shared video object would have logged the same event again.
  EXPECT_EQ(a.w.log.Count("HandleRewardBasedVideoLoaded event received"), 1) << "one subscriber, not two";
}

TEST(AdManager, FailedLoadsAreOnlyLogged) {
  // A failure share of 1 makes all loads fail, so the outcome does not depend on chance.
  Ads a({.loadSeconds = 0.2f, .failureShare = 1.f});
  a.w.RunFor(3.f);
  const std::string noFill = "No fill: the ad network has no ad to serve right now";
  EXPECT_EQ(a.w.log.Count("HandleInterstitialFailedToLoad event received with message: " + noFill), 1);
  EXPECT_EQ(a.w.log.Count("HandleRewardBasedVideoFailedToLoad event received with message: " + noFill), 1);
  // Asking for an ad whose load has failed logs that it is not ready and clears the flag; it does
  // not start a new load, as the count after three more seconds confirms.
  AdManager::Request(AdManager::Ask::Interstitial);
  AdManager::Request(AdManager::Ask::RewardedVideo);
  a.w.Frames(1);
  EXPECT_TRUE(a.w.log.Has("Interstitial is not ready yet"));
  EXPECT_TRUE(a.w.log.Has("Reward based video ad is not ready yet"));
  a.w.RunFor(3.f);
  EXPECT_EQ(a.w.log.Count("HandleInterstitialFailedToLoad event received with message: " + noFill), 1)
      << "nothing retries a failed load";
}

TEST(AdManager, AnUnknownAdUnitIdFromTheSettingsFailsItsLoadWithTheNetworksMessage) {
  game::AdSettings settings;
  settings.interstitialAndroid = "ca-app-pub-0000/1111";
  // The changed id must be handed over here, as the constructor copies the settings into the
  // defaults before the manager exists.
  Ads a({.loadSeconds = 0.5f}, settings);
  a.UntilLoaded();
  EXPECT_TRUE(a.w.log.Has(
      "HandleInterstitialFailedToLoad event received with message: Unknown interstitial ad unit id "
      "\"ca-app-pub-0000/1111\""));
  // The failure stays with the one ad: the video, with its own id, loads as usual.
  EXPECT_TRUE(a.w.log.Has("HandleRewardBasedVideoLoaded event received"));
}

// Counts the game's call moments, to see that none runs while the game is held.
class Heartbeat : public engine::Component {
 public:
  int frames = 0, steps = 0;

 protected:
  // Runs in the frames of the game, not in those the engine spends on showing an ad.
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++steps; }
};

TEST(AdManager, TheGameStandsStillWhileAFullScreenAdIsShownAndGoesOnWhenItCloses) {
  // With the overlay on, the interstitial occupies the screen for 5 s and holds the game, instead
  // of opening and closing within the next frame as in the tests above.
  Ads a({.overlay = true, .loadSeconds = 0.2f, .interstitialSeconds = 5.f});
  engine::InstallPhysics(a.w.engine);
  // The zero presses expected below mean something only if taps can reach a button at all.
  a.w.engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  auto* beat = engine::SceneObject::Create("Heartbeat")->AddComponent<Heartbeat>();
  // A game button under the whole screen, which a tap during the ad must not reach.
  auto* canvas = engine::SceneObject::Create("GameCanvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto* button = engine::SceneObject::Create("Button", canvas);
  // Fills the canvas, so a tap in the middle of the screen would land on this button if the ad let
  // it through.
  button->AddComponent<engine::ui::UiRect>()->Stretch();
  button->AddComponent<engine::ui::Image>();
  int gamePresses = 0;
  button->AddComponent<engine::ui::Button>()->AddListener([&] { ++gamePresses; });
  // One frame of real time. While an ad holds the game such a frame moves the ad's countdown on
  // but leaves the game clock alone.
  auto frame = [&] { a.w.engine.RunFrame(testing_support::HeadlessWorld::kFrame); };
  a.UntilLoaded();

  AdManager::Request(AdManager::Ask::Interstitial);
  frame();
  ASSERT_TRUE(a.network->holdsGame());
  // A reference, so later reads see the live clock; the values below are copies to compare it
  // with.
  const engine::Clock& clock = a.w.engine.clock();
  const double time = clock.time;
  const auto ticks = clock.physicsTicks;
  const auto frameCount = clock.frameCount;
  const int frames = beat->frames, steps = beat->steps;
  auto& input = a.w.engine.input();
  input.pointerPosition = {640, 360};
  for (int i = 0; i < 120; ++i) {
    // Ten frames down and ten up, which makes six full taps in 120 frames, about two of the ad's
    // five seconds.
    input.pointerDown = i % 20 < 10;  // taps on the middle of the screen
    frame();
  }
  // Lifted before the ad closes, so that no held finger carries over into the game's first frame.
  input.pointerDown = false;
  EXPECT_TRUE(a.network->holdsGame());
  // Exact equality is meant: the clock must not move at all, not even by rounding.
  EXPECT_EQ(clock.time, time);
  EXPECT_EQ(clock.physicsTicks, ticks);
  EXPECT_EQ(clock.frameCount, frameCount);
  EXPECT_EQ(beat->frames, frames);
  EXPECT_EQ(beat->steps, steps);
  EXPECT_EQ(gamePresses, 0);
  EXPECT_FALSE(a.w.log.Has("HandleInterstitialOpened event received")) << "events wait until the game runs";

  // About three seconds of the ad are left, and the loop allows four, so an ad that never closed
  // would fail the next check instead of hanging the test.
  for (int i = 0; i < 4 * 60 && a.network->holdsGame(); ++i) frame();
  EXPECT_FALSE(a.network->holdsGame()) << "closed after its countdown";
  // The loop ends with the frame that closes the ad, in which the game was still held. This is the
  // first frame the game gets.
  frame();
  EXPECT_EQ(clock.frameCount, frameCount + 1) << "the game goes on from where it was";
  // The clock moves on by a single frame, not by the seconds the ad took, so nothing in the game
  // jumps ahead.
  EXPECT_NEAR(clock.time, time + testing_support::HeadlessWorld::kFrame, 1e-6);
  EXPECT_EQ(beat->frames, frames + 1);
  EXPECT_TRUE(a.w.log.Has("HandleInterstitialOpened event received"));
  EXPECT_TRUE(a.w.log.Has("HandleInterstitialClosed event received"));
}

}  // namespace
