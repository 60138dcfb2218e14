// The local ad network: timed loads and their failures, events delivered on the next frame, the
// full-screen overlay with its countdown and close button, and the banner strip.

#include <gtest/gtest.h>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace {

using ads::LocalAdNetwork;

// The middle part of a unit id names the ad format, and a load checks it: the rewarded id given to
// an interstitial is answered as unknown, and so is an id whose last part is empty.
constexpr const char* kApp = "localads/app/test";
constexpr const char* kInterstitial = "localads/interstitial/test";
constexpr const char* kVideo = "localads/rewarded/test";
constexpr const char* kBanner = "localads/banner/test";

// A world with the network installed and the SDK started; every event an ad reports is written
// to `events` as it is delivered.
class Network {
 public:
  // The network goes into the engine before Initialize runs, because the first use of the SDK
  // without one installs a headless network with default options. Passing false for `initialise`
  // leaves a test free to start the SDK with another application id, or not at all.
  explicit Network(LocalAdNetwork::Options options = {}, bool initialise = true) {
    network = w.engine.AddSystem(std::make_unique<LocalAdNetwork>(options));
    if (initialise) ads::MobileAds::Initialize(kApp);
  }

  // The handlers keep `this` and a copy of `who`, so they outlast the call and may outlast the ad,
  // but not this Network. The `if constexpr` lets one template serve every format: the started and
  // rewarded events are compiled for the rewarded video alone.
  template <class AdType>
  void Record(AdType& ad, const std::string& who) {
    ad.OnAdLoaded += [this, who] { events.push_back(who + " loaded"); };
    ad.OnAdFailedToLoad += [this, who](const ads::AdFailedToLoadEventArgs& a) {
      events.push_back(who + " failed: " + a.Message);
    };
    ad.OnAdOpening += [this, who] { events.push_back(who + " opening"); };
    ad.OnAdClosed += [this, who] { events.push_back(who + " closed"); };
    ad.OnAdLeavingApplication += [this, who] { events.push_back(who + " left"); };
    if constexpr (std::is_same_v<AdType, ads::RewardBasedVideoAd>) {
      ad.OnAdStarted += [this, who] { events.push_back(who + " started"); };
      ad.OnAdRewarded += [this, who](const ads::Reward& r) {
        // The cast drops decimals, so an amount of 3 gems reads "rewarded 3 gems".
        events.push_back(who + " rewarded " + std::to_string(static_cast<int>(r.Amount)) + " " + r.Type);
      };
    }
  }
  // Hands the list over and leaves it empty, so a test compares only what was delivered since its
  // last Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  // Without a child name this gives the overlay's root. It is null when no overlay exists or the
  // path is not found, while Countdown and Press use the result directly and so need an overlay
  // that has been shown.
  engine::SceneObject* Overlay(std::string_view child = {}) {
    engine::SceneObject* root = engine::SceneObject::Find("AdOverlay");
    if (!root || child.empty()) return root;
    engine::Transform* t = root->transform().Find(child);
    return t ? &t->sceneObject() : nullptr;
  }
  std::string Countdown() { return Overlay("TextCountdown")->GetComponent<engine::ui::Text>()->text; }
  void Press(std::string_view child) { Overlay(child)->GetComponent<engine::ui::Button>()->Press(); }
  // Held frames, as the window's loop runs them while a full-screen ad is on screen.
  void Held(int frames) {
    // Only the network is stepped, not the engine, so ad time passes while game frames stand still
    // and queued events stay queued. Sixty held frames make one second.
    for (int i = 0; i < frames; ++i) network->RunHeldFrame(testing_support::HeadlessWorld::kFrame);
  }

  testing_support::HeadlessWorld w;
  // Not owned: the engine in `w` holds the network, so the pointer is good for as long as the
  // world is.
  LocalAdNetwork* network = nullptr;
  std::vector<std::string> events;
};

ads::AdRequest Request() {
  return ads::AdRequest::Builder().AddKeyword("racing").Build();
}

TEST(LocalAdNetwork, ALoadIsAnsweredAfterItsDelayAndReachesTheGameTheFrameAfter) {
  Network n({.loadSeconds = 0.5f});
  ads::InterstitialAd ad(kInterstitial);
  n.Record(ad, "inter");
  ad.LoadAd(Request());
  n.w.Frames(30);  // 0.5 s of frames: the answer is on its way
  EXPECT_TRUE(n.Take().empty());
  // The loaded state changes together with the event, not when the delay runs out: still false
  // after frame 30, true after frame 31.
  EXPECT_FALSE(ad.IsLoaded());
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), std::vector<std::string>{"inter loaded"});
  EXPECT_TRUE(ad.IsLoaded());
}

// A bad application id or unit id raises nothing at Initialize or at construction; it comes out as
// the failure event of the load.
TEST(LocalAdNetwork, LoadsThatCannotBeServedFailWithAMessage) {
  struct Case {
    const char* name;
    bool initialise;
    std::string appId, unitId, message;
  } cases[] = {
      {"unknown unit", true, kApp, "ca-app-pub-123/456",
       "Unknown interstitial ad unit id \"ca-app-pub-123/456\""},
      {"unit of another format", true, kApp, kVideo,
       std::string("Unknown interstitial ad unit id \"") + kVideo + "\""},
      {"unit with no name", true, kApp, "localads/interstitial/",
       "Unknown interstitial ad unit id \"localads/interstitial/\""},
      {"unknown application", true, "my-app", kInterstitial,
       "The application id is not known to the ad network"},
      {"not initialised", false, kApp, kInterstitial, "The ad network was not initialised"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case, started with `initialise` off so that the case decides the
    // application id. With no load delay, two frames are enough: one to answer the load, one to
    // deliver the answer.
    Network n({.loadSeconds = 0.f}, false);
    if (c.initialise) ads::MobileAds::Initialize(c.appId);
    ads::InterstitialAd ad(c.unitId);
    n.Record(ad, "inter");
    ad.LoadAd(Request());
    n.w.Frames(2);
    EXPECT_EQ(n.Take(), std::vector<std::string>{"inter failed: " + c.message});
    EXPECT_FALSE(ad.IsLoaded());
  }
}

TEST(LocalAdNetwork, TheFailureShareDecidesHowManyLoadsFindNoAd) {
  const int loads = 200;
  struct Case {
    float share;
    // Shares of 0 and 1 must be exact. At 0.5, about 100 of 200 loads should fail with a spread of
    // about 7, so 60 to 140 leaves wide room for any fair generator, and the fixed seed makes a
    // run repeatable.
    int fewest, most;
  } cases[] = {{0.f, 0, 0}, {0.5f, 60, 140}, {1.f, loads, loads}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    Network n({.loadSeconds = 0.f, .failureShare = c.share, .seed = 7});
    int failed = 0;
    ads::InterstitialAd ad(kInterstitial);
    ad.OnAdFailedToLoad += [&](const ads::AdFailedToLoadEventArgs& a) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(a.Message.rfind("No fill", 0), 0u);
      ++failed;
    };
    for (int i = 0; i < loads; ++i) {
      ad.LoadAd(Request());
      // Each load must be answered before the next one is asked for, since a newer load of the
      // same ad replaces a pending one and the count would fall short.
      n.w.Frames(2);
    }
    EXPECT_GE(failed, c.fewest);
    EXPECT_LE(failed, c.most);
  }
}

TEST(LocalAdNetwork, HeadlessShowsCompleteAtOnceAndReportOnTheNextFrame) {
  Network n({.loadSeconds = 0.f, .reward = {"gems", 3}});
  ads::InterstitialAd inter(kInterstitial);
  ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
  n.Record(inter, "inter");
  n.Record(video, "video");
  inter.LoadAd(Request());
  video.LoadAd(Request(), kVideo);
  n.w.Frames(2);
  n.Take();

  // Both can be shown without a frame between them because a headless show does not hold the game.
  // Their events queue in the order of the shows, the interstitial's two before the video's four.
  inter.Show();
  video.Show();
  EXPECT_FALSE(n.network->holdsGame());
  EXPECT_FALSE(inter.IsLoaded()) << "a full-screen ad is shown once";
  EXPECT_TRUE(n.Take().empty()) << "events wait for the next frame";
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"inter opening", "inter closed", "video opening",
                                                "video started", "video rewarded 3 gems", "video closed"}));
  EXPECT_EQ(n.Overlay(), nullptr) << "headless draws no overlay";
}

// The frequency cap: no interstitial in the first 60 s of play, then one per 120 s; a show inside
// the cap serves nothing, says why in the log and leaves the ad loaded. Videos are never capped.
TEST(LocalAdNetwork, TheFrequencyCapRefusesInterstitialsInsideItButNeverAVideo) {
  Network n({.loadSeconds = 0.f, .interstitialInterval = 120.f, .interstitialFirstAfter = 60.f});
  ads::InterstitialAd inter(kInterstitial);
  ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
  n.Record(inter, "inter");
  n.Record(video, "video");
  int shown = 0;
  inter.OnAdOpening += [&] { ++shown; };
  // Loads only when nothing is loaded, so an ad kept by a refused show is used again. The frame
  // after Show delivers the opening event that `shown` counts.
  auto showNow = [&] {
    if (!inter.IsLoaded()) {
      inter.LoadAd(Request());
      n.w.Frames(2);
    }
    inter.Show();
    n.w.Frames(1);
  };
  inter.LoadAd(Request());
  video.LoadAd(Request(), kVideo);
  n.w.Frames(2);
  n.Take();

  // Only a few frames of play have passed here, far less than 60 s.
  showNow();
  EXPECT_EQ(shown, 0) << "the first 60 s of play";
  EXPECT_TRUE(inter.IsLoaded()) << "a refused show leaves the ad loaded";
  bool logged = false;
  for (const std::string& l : n.w.log.lines)
    logged |= l.rfind("Local ad network: no fill for localads/interstitial/test: the frequency cap", 0) == 0;
  EXPECT_TRUE(logged);
  video.Show();
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"video opening", "video started", "video rewarded 10 coins",
                                                "video closed"}));

  n.w.RunFor(60.f);
  showNow();
  EXPECT_EQ(shown, 1) << "after 60 s of play";
  // The second interstitial is loaded and asked for about 100 s after the first, and refused. The
  // refused request does not restart the interval: 20 s later, 120 s and a few frames after the
  // first, the same ad is shown.
  n.w.RunFor(100.f);
  showNow();
  EXPECT_EQ(shown, 1) << "100 s after the last one";
  n.w.RunFor(20.f);
  showNow();
  EXPECT_EQ(shown, 2) << "120 s after the last one";
}

TEST(LocalAdNetwork, WithNoNetworkInstalledTheFirstUseInstallsAHeadlessOne) {
  // A bare world, because the Network helper would install a network of its own.
  testing_support::HeadlessWorld w;
  ads::MobileAds::Initialize(kApp);
  auto* network = w.engine.GetSystem<LocalAdNetwork>();
  ASSERT_NE(network, nullptr);
  EXPECT_FALSE(network->options().overlay);
  ads::InterstitialAd ad(kInterstitial);
  ad.LoadAd(Request());
  // The extra 0.1 s is six frames, room for the frame that delivers the answer.
  w.RunFor(network->options().loadSeconds + 0.1f);
  EXPECT_TRUE(ad.IsLoaded());
}

TEST(LocalAdNetwork, ShowingWithNothingLoadedDoesNothing) {
  Network n;
  ads::InterstitialAd inter(kInterstitial);
  n.Record(inter, "inter");
  // Not even a failure event follows; a show with no ad behind it is silent.
  inter.Show();
  n.w.Frames(2);
  EXPECT_TRUE(n.Take().empty());
}

TEST(LocalAdNetwork, ADestroyedAdGetsNoLoadAnswerButAShownOneStillReportsItsClose) {
  Network n({.loadSeconds = 0.f});
  auto pending = std::make_unique<ads::InterstitialAd>(kInterstitial);
  n.Record(*pending, "pending");
  pending->LoadAd(Request());
  // Destroying the ad drops its pending load, although the object itself still exists.
  pending->Destroy();
  n.w.Frames(3);
  EXPECT_TRUE(n.Take().empty());

  auto shown = std::make_unique<ads::InterstitialAd>(kInterstitial);
  n.Record(*shown, "shown");
  shown->LoadAd(Request());
  n.w.Frames(2);
  shown->Show();
  shown->Destroy();
  // The opening and closing events are still queued when the object goes, so their delivery cannot
  // depend on the ad being alive.
  shown.reset();  // as the manager does when it asks for the next interstitial
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"shown loaded", "shown opening", "shown closed"}));
}

TEST(LocalAdNetwork, OnlyTheLatestLoadOfAnAdIsAnswered) {
  Network n({.loadSeconds = 0.5f});
  ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
  n.Record(video, "video");
  video.LoadAd(Request(), kVideo);
  n.w.Frames(20);
  video.LoadAd(Request(), kVideo);
  // The first load would be due at frame 30 and the second at frame 50, both within the 60 frames
  // run, so a single "loaded" shows that the first was dropped rather than still waiting.
  n.w.Frames(40);
  EXPECT_EQ(n.Take(), std::vector<std::string>{"video loaded"});
}

// Starts with an interstitial and a video loaded and their load events already taken, so a test
// sees only what its own shows report.
class Overlay : public ::testing::Test {
 protected:
  Overlay() : n({.overlay = true, .loadSeconds = 0.f, .interstitialSeconds = 5.f, .videoSeconds = 10.f}) {
    n.Record(inter, "inter");
    n.Record(video, "video");
    inter.LoadAd(Request());
    video.LoadAd(Request(), kVideo);
    n.w.Frames(2);
    n.Take();
  }
  // Declared before the ads so that the overlay network is installed when they are made, and so
  // that it outlives `inter`, whose handlers write into it.
  Network n;
  ads::InterstitialAd inter{kInterstitial};
  ads::RewardBasedVideoAd& video = ads::RewardBasedVideoAd::Instance();
};

TEST_F(Overlay, AnInterstitialCountsDownOnHeldFramesThenClosesAndReportsOnTheNextGameFrame) {
  inter.Show();
  ASSERT_TRUE(n.network->holdsGame());
  engine::SceneObject* overlay = n.Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(n.Countdown(), "Closes in 5");
  EXPECT_TRUE(engine::Audio::IsPaused()) << "the game's sound stops under the ad";
  // 70 frames are 1.17 s, which leaves 3.83 s: the countdown rounds up, so it reads 4. After 290
  // frames, 4.83 s, the ad still holds the game; after 310, 5.17 s, it has closed.
  n.Held(70);
  EXPECT_EQ(n.Countdown(), "Closes in 4");
  n.Held(220);  // 4.8 s in
  EXPECT_TRUE(n.network->holdsGame());
  n.Held(20);
  EXPECT_FALSE(n.network->holdsGame());
  // Closing switches the overlay object off instead of destroying it, so the pointer taken earlier
  // can still be read.
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(engine::Audio::IsPaused());
  EXPECT_TRUE(n.Take().empty()) << "nothing reaches the game while it is held";
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"inter opening", "inter closed"}));
}

TEST_F(Overlay, TheCloseButtonAndTheBackButtonCloseAnInterstitialAtOnce) {
  inter.Show();
  n.Held(10);
  n.Press("ButtonClose");
  EXPECT_FALSE(n.network->holdsGame());

  // A shown ad is used up, so the second way of closing needs a new load.
  inter.LoadAd(Request());
  n.w.Frames(2);
  inter.Show();
  n.w.engine.input().QueueKeyRelease("Escape");
  // Held frames step only the network, so the test begins the input frame itself; that makes the
  // queued release visible to the held frame that follows.
  n.w.engine.input().BeginFrame();
  n.Held(1);
  EXPECT_FALSE(n.network->holdsGame());
}

TEST_F(Overlay, AVideoPaysOnlyWhenWatchedToTheEnd) {
  video.Show();
  EXPECT_EQ(n.Countdown(), "Reward in 10");
  // One frame more than 10 s, so that rounding in the summed frame times cannot leave the video
  // just short of its end.
  n.Held(10 * 60 + 1);
  EXPECT_FALSE(n.network->holdsGame());
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"video opening", "video started", "video rewarded 10 coins",
                                                "video closed"}));

  video.LoadAd(Request(), kVideo);
  n.w.Frames(2);
  n.Take();
  video.Show();
  // Halfway through, at 5 s of 10, closing still reports started and closed but no reward.
  n.Held(5 * 60);
  n.Press("ButtonClose");
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"video opening", "video started", "video closed"}));
}

TEST_F(Overlay, TheAdvertisersButtonReportsLeavingTheApplication) {
  inter.Show();
  n.Press("Card/ButtonLearnMore");
  EXPECT_TRUE(n.network->holdsGame()) << "the ad is still there when the player comes back";
  n.Press("ButtonClose");
  n.w.Frames(1);
  EXPECT_EQ(n.Take(), (std::vector<std::string>{"inter opening", "inter left", "inter closed"}));
}

TEST_F(Overlay, TheOverlaySurvivesASceneLoadWhileShown) {
  n.w.engine.scenes().Register(0, "Other", [] { engine::SceneObject::Create("Thing"); });
  inter.Show();
  // The overlay must not go with the old scene: the game would stay held with no close button for
  // the player to press.
  n.w.engine.LoadScene("Other");
  ASSERT_NE(n.Overlay(), nullptr);
  EXPECT_TRUE(n.network->holdsGame());
}

TEST(LocalAdNetwork, ALoadedBannerIsAStripUntilDestroyedAndATapReportsOpeningLeavingAndClosing) {
  Network n({.overlay = true, .loadSeconds = 0.f});
  auto banner =
      std::make_unique<ads::BannerView>(kBanner, ads::AdSize::SmartBanner(), ads::AdPosition::Bottom);
  n.Record(*banner, "banner");
  banner->LoadAd(Request());
  n.w.Frames(2);
  engine::SceneObject* strip = engine::SceneObject::Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(n.network->holdsGame()) << "a banner does not hold the game";
  // One tap stands for the whole visit to the advertiser, so opening, leaving and closing arrive
  // together on the next frame.
  strip->transform().Find("Strip")->sceneObject().GetComponent<engine::ui::Button>()->Press();
  n.w.Frames(1);
  EXPECT_EQ(n.Take(),
            (std::vector<std::string>{"banner loaded", "banner opening", "banner left", "banner closed"}));

  // Hide and Show act at once, with no frame needed, unlike the removal below.
  banner->Hide();
  EXPECT_FALSE(strip->activeSelf());
  banner->Show();
  EXPECT_TRUE(strip->activeSelf());
  banner.reset();
  // The network takes the strip down on the frame after the banner object is gone. The strip is
  // switched off, not destroyed, so it can still be asked.
  n.w.Frames(1);
  EXPECT_FALSE(strip->activeSelf()) << "a banner whose object is gone leaves the screen";
}

}  // namespace
