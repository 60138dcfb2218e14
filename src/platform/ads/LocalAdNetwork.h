#pragma once
// The ad network the game runs on here: a stand-in for a mobile ad server and its SDK, served
// from inside the game.
//
// - Ad unit ids name their format: "localads/banner/<name>", "localads/interstitial/<name>",
//   "localads/rewarded/<name>"; the application id is "localads/app/<name>". Any other id, or a
//   load before Initialize, fails with a message.
// - A load completes after `loadSeconds` of real time; a share `failureShare` of the loads that
//   could succeed fails with "no fill", as a real network sometimes has no ad to serve.
// - Events are queued when they happen and delivered on the main thread, in the input phase of
//   the next game frame.
// - With `overlay` (the window), a shown interstitial or video covers the screen until its
//   countdown ends or its close button is pressed; the game is held meanwhile (see holdsGame).
//   A video's reward is earned when its countdown ends; closing it early earns nothing. A loaded
//   banner is a strip at its screen edge. Without `overlay` (headless), a show completes at once.
// - A frequency cap, as a publisher sets one: at most one interstitial per `interstitialInterval`
//   seconds of play and none in the first `interstitialFirstAfter` seconds (0 turns either off). A
//   show inside the cap serves nothing ("no fill", logged) and the ad stays loaded. Rewarded videos
//   are never capped: the player asks for them.
// The network's clock is real time: loads and countdowns advance by each frame's unscaled seconds,
// so a paused game (time scale 0) still gets its ads. Play time, which the cap counts, is the same
// clock in game frames only: the seconds an ad holds the game are not play.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"

namespace ads {

class LocalAdNetwork : public AdNetwork {
 public:
  struct Options {
    bool overlay = false;
    float loadSeconds = 1.f;
    float failureShare = 0.f;  // 0..1
    float interstitialSeconds = 5.f;
    float videoSeconds = 10.f;
    float interstitialInterval = 0.f;    // seconds of play between two interstitials
    float interstitialFirstAfter = 0.f;  // seconds of play before the first
    Reward reward{"coins", 10};
    std::uint64_t seed = 1;
  };

  explicit LocalAdNetwork(Options options);
  ~LocalAdNetwork() override;

  void Initialize(const std::string& appId) override;
  void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
  void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
  void Show(const std::shared_ptr<AdSlot>& slot) override;
  void Hide(const std::shared_ptr<AdSlot>& slot) override;
  void Destroy(const std::shared_ptr<AdSlot>& slot) override;
  RewardBasedVideoAd& rewardBasedVideo() override;

  // The input phase of a game frame: the events queued before it are delivered, then loads and
  // countdowns advance by the frame's unscaled time.
  void PollInput() override;

  // A full-screen ad is on screen: the engine runs no game frame until it closes.
  bool holdsGame() const override { return showing_.has_value(); }
  // One frame while the game is held: the back button closes the ad, then loads and the
  // countdown advance by `unscaledSeconds`. Nothing is delivered to the game.
  void RunHeldFrame(float unscaledSeconds) override;
  // Closes the full-screen ad on screen (its close button, the back button).
  void CloseFullScreen();
  // Whether the full-screen ad on screen covers the object: anything but the ad's own widgets.
  bool Covers(const engine::SceneObject& object) const { return holdsGame() && !overlay_.Contains(object); }

  const Options& options() const { return options_; }
  // Seconds of play so far, and the reason a show of an interstitial now would be refused (empty:
  // none).
  double playSeconds() const { return playSeconds_; }
  std::string CapRefusal() const;
  // Whether an id names an ad unit of that format on this network.
  static bool IsUnitOf(AdFormat format, const std::string& unitId);

 private:
  struct PendingLoad {
    std::weak_ptr<AdSlot> slot;
    std::uint64_t ticket = 0;
    float remaining = 0;
    std::string failure;  // known at request time (unknown unit, not initialised)
  };
  struct QueuedEvent {
    std::shared_ptr<AdSlot> slot;
    std::uint64_t loadTicket = 0;  // load events only: dropped when a newer load or Destroy came
    void (*fire)(LocalAdNetwork&, AdSlot&, const QueuedEvent&) = nullptr;
    std::string message;
  };
  struct Showing {
    std::shared_ptr<AdSlot> slot;
    float elapsed = 0, length = 0;
  };

  static void FireLoadSucceeded(LocalAdNetwork& network, AdSlot& slot, const QueuedEvent& e);
  static void FireLoadFailed(LocalAdNetwork& network, AdSlot& slot, const QueuedEvent& e);
  void Advance(float seconds);
  void AdvanceLoads(float seconds);
  void AdvanceShow(float seconds);
  void Deliver();
  void Queue(const std::shared_ptr<AdSlot>& slot, void (*fire)(LocalAdNetwork&, AdSlot&, const QueuedEvent&),
             std::string message = {}, std::uint64_t loadTicket = 0);
  std::string RequestFailure(const AdSlot& slot) const;
  void OpenFullScreen(const std::shared_ptr<AdSlot>& slot);
  void ShowBanner(const std::shared_ptr<AdSlot>& slot);
  void FollowBanner();

  Options options_;
  std::mt19937_64 random_;
  bool initialised_ = false, appIdKnown_ = false, pauseOnBackground_ = false;
  std::vector<PendingLoad> loads_;
  std::vector<QueuedEvent> queue_;
  std::optional<Showing> showing_;
  bool audioWasPaused_ = false;
  double playSeconds_ = 0;
  std::optional<double> lastInterstitialAt_;  // play seconds when the last one was shown
  std::weak_ptr<AdSlot> banner_;              // the banner on screen, or last on screen before a Hide
  std::unique_ptr<RewardBasedVideoAd> video_;
  AdOverlay overlay_;
  AdBannerStrip strip_;
};

}  // namespace ads
