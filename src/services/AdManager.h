#pragma once
// The game's single point of contact with the advertising SDK. It loads an interstitial and a
// rewarded video when it first runs, shows them when asked, keeps `RewardAd` up to date and pays
// 100 coins for every watched video. The race HUD, the pause panel and car selection never hold
// it: they ask with Request, and the manager acts on each request in its next frame. One manager
// lives for the whole run; a copy brought by a later load of its
// scene destroys itself when created.

#include <memory>
#include <string>

#include "data/Event.h"
#include "platform/ads/AdEventArgs.h"
#include "platform/ads/AdRequest.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "services/AdSettings.h"

namespace ads {
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace ads

namespace game {

class AdManager : public engine::Component {
 public:
  // What the game may ask of the manager.
  enum class Ask {
    Banner,         // request a banner
    Interstitial,   // show an interstitial
    RewardedVideo,  // show a rewarded video
    RemoveBanner,   // remove the banner
  };
  // Asks from anywhere in the game; the manager acts on every request in its next frame, in the
  // order above, once however often it was asked. The requests are the run's (Engine::RunState).
  static void Request(Ask what);
  // Whether that request waits for the manager's next frame.
  static bool Requested(Ask what);
  // True while a rewarded video is loaded; refreshed every frame by the manager.
  static inline bool RewardAd = false;

  // What the player earns for a watched video, whatever the network reports.
  static constexpr int kRewardCoins = 100;
  // Raised once a watched video's coins are paid (or the store refused them), wherever the
  // player is; the menu's top bar listens and shows the new balance.
  static inline Event rewardPaid;

  static inline engine::Ref<AdManager> instance;
  // The ids and keyword a new manager of this run starts with (Engine::RunState); the
  // composition root sets them from settings.
  static AdSettings& defaults();

  // The running platform's set is used; every build but iOS uses the Android ids.
  std::string appIdAndroid = defaults().appIdAndroid;
  std::string appIdIOS = defaults().appIdIOS;
  std::string bannerAndroid = defaults().bannerAndroid;
  std::string bannerIOS = defaults().bannerIOS;
  std::string interstitialAndroid = defaults().interstitialAndroid;
  std::string interstitialIOS = defaults().interstitialIOS;
  std::string rewardAndroid = defaults().rewardAndroid;
  std::string rewardIOS = defaults().rewardIOS;
  std::string keyword = defaults().keyword;

  std::unique_ptr<ads::BannerView> bannerView;          // none until a banner is requested
  std::unique_ptr<ads::InterstitialAd> interstitial;    // replaced by each request
  ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared video, from the first run

  AdManager();
  ~AdManager() override;

  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void RequestBanner();
  // Shows the loaded ad of that kind and asks for the next one; with nothing loaded, only logs.
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  // The request every load sends: the keyword, a male player born on 1 January 1985, and not
  // directed at children.
  ads::AdRequest CreateAdRequest() const;

  // The SDK's events, delivered on the main thread; each writes its log line.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const ads::AdFailedToLoadEventArgs& args);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const ads::AdFailedToLoadEventArgs& args);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  // Pays kRewardCoins, saves them and refreshes the top bar when there is one.
  void HandleRewardBasedVideoRewarded(const ads::Reward& args);
  void HandleRewardBasedVideoLeftApplication();

 protected:
  void OnCreated() override;
  // Starts the SDK, subscribes to the shared video and loads the first interstitial and video.
  void OnFirstRun() override;
  // Acts on the requests in a fixed order: banner, interstitial, video, banner removal.
  void OnFrame() override;

 private:
  template <class... Args>
  auto Handler(void (AdManager::*method)(Args...));
};

}  // namespace game
