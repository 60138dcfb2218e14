/*
 * Turns ad requests raised anywhere in the game into SDK calls made by one surviving manager.
 * Request only sets a flag in the run's state; OnFrame takes each flag, clears it and makes the
 * matching load, show or removal. OnFirstRun has to come before that, since it starts the SDK,
 * fetches the shared video OnFrame reads and begins the first loads. SDK events come back through
 * Handler, and of these only the rewarded event changes the game: it pays the coins and raises
 * rewardPaid.
 */
#include "services/AdManager.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "data/GAME.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SurvivorSingleton.h"

namespace game {

using engine::Log;

namespace {

#if defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
// __APPLE__ also holds on macOS, so the second macro is what singles out iOS.
constexpr bool kIOS = true;
#else
constexpr bool kIOS = false;
#endif

// Returns one of its arguments by reference, so both must outlive the use of the result; the
// callers here pass the manager's own id strings.
const std::string& ForPlatform(const std::string& android, const std::string& ios) {
  return kIOS ? ios : android;
}

// A number as the runtime writes it by default: the shortest text that reads back the same.
std::string NumberText(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. An amount of 10.0
  // gives "10", where std::to_string would give "10.000000".
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace

// Defined here, not in the header, because destroying the unique_ptr members needs the complete
// banner and interstitial types, which the header only forward-declares.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// A handler bound to this manager that does nothing once the manager is gone: the shared video
// outlives every manager that subscribed to it.
template <class... Args>
auto AdManager::Handler(void (AdManager::*method)(Args...)) {
  // The return type is deduced from this body, so the definition must stay above the first use of
  // Handler.
  return [self = engine::Ref<AdManager>(this), method](Args... args) {
    if (AdManager* m = self.get()) (m->*method)(args...);
  };
}

void AdManager::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

void AdManager::OnFirstRun() {
  ads::MobileAds::SetiOSAppPauseOnBackground(true);
  ads::MobileAds::Initialize(ForPlatform(appIdAndroid, appIdIOS));

  rewardBasedVideo = &ads::RewardBasedVideoAd::Instance();
  // Subscribed before the first load below, so that load's events already find their handlers. The
  // video object is shared and never recreated here, so this is done once.
  rewardBasedVideo->OnAdLoaded += Handler(&AdManager::HandleRewardBasedVideoLoaded);
  rewardBasedVideo->OnAdFailedToLoad += Handler(&AdManager::HandleRewardBasedVideoFailedToLoad);
  rewardBasedVideo->OnAdOpening += Handler(&AdManager::HandleRewardBasedVideoOpened);
  rewardBasedVideo->OnAdStarted += Handler(&AdManager::HandleRewardBasedVideoStarted);
  rewardBasedVideo->OnAdRewarded += Handler(&AdManager::HandleRewardBasedVideoRewarded);
  rewardBasedVideo->OnAdClosed += Handler(&AdManager::HandleRewardBasedVideoClosed);
  rewardBasedVideo->OnAdLeavingApplication += Handler(&AdManager::HandleRewardBasedVideoLeftApplication);

  RequestInterstitial();
  RequestRewardBasedVideo();
}

namespace {

// Kept with the run rather than in the manager, so a request can be made before a manager exists
// and waits there.
struct RunAds {
  AdSettings defaults;
  // One slot per Ask value, indexed by its number; a fifth value needs a larger array, or at()
  // throws.
  std::array<bool, 4> requested{};  // by AdManager::Ask
};

RunAds& Run() {
  return engine::Engine::Current().RunState<RunAds>();
}

// Whether `what` was asked for; the request is answered.
bool Take(AdManager::Ask what) {
  bool& asked = Run().requested.at(static_cast<std::size_t>(what));
  // Cleared before the caller acts, so the same request made again during that action is kept for
  // the next frame.
  return std::exchange(asked, false);
}

}  // namespace

// A manager copies these in its member initialisers, so changes made after its construction do not
// reach it.
AdSettings& AdManager::defaults() {
  return Run().defaults;
}

void AdManager::Request(Ask what) {
  Run().requested.at(static_cast<std::size_t>(what)) = true;
}

bool AdManager::Requested(Ask what) {
  return Run().requested.at(static_cast<std::size_t>(what));
}

void AdManager::OnFrame() {
  if (Take(Ask::Banner)) RequestBanner();
  if (Take(Ask::Interstitial)) ShowInterstitial();
  if (Take(Ask::RewardedVideo)) ShowRewardBasedVideo();
  // Handled after Banner, so when both are asked for in one frame the new banner is removed again.
  if (Take(Ask::RemoveBanner)) {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
  }
  // Read after the requests are handled, so the flag reflects a video shown or reloaded in this
  // same frame.
  RewardAd = rewardBasedVideo->IsLoaded();
}

ads::AdRequest AdManager::CreateAdRequest() const {
  return ads::AdRequest::Builder()
      .AddKeyword(keyword)
      .SetGender(ads::Gender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .Build();
}

void AdManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  // Each request makes a new ad object, so its handlers must be attached again every time, and
  // before LoadAd.
  interstitial = std::make_unique<ads::InterstitialAd>(ForPlatform(interstitialAndroid, interstitialIOS));
  interstitial->OnAdLoaded += Handler(&AdManager::HandleInterstitialLoaded);
  interstitial->OnAdFailedToLoad += Handler(&AdManager::HandleInterstitialFailedToLoad);
  interstitial->OnAdOpening += Handler(&AdManager::HandleInterstitialOpened);
  interstitial->OnAdClosed += Handler(&AdManager::HandleInterstitialClosed);
  interstitial->OnAdLeavingApplication += Handler(&AdManager::HandleInterstitialLeftApplication);
  interstitial->LoadAd(CreateAdRequest());
}

void AdManager::RequestRewardBasedVideo() {
  rewardBasedVideo->LoadAd(CreateAdRequest(), ForPlatform(rewardAndroid, rewardIOS));
}

void AdManager::RequestBanner() {
  // Any earlier banner is destroyed first, so the manager holds one at most.
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_unique<ads::BannerView>(ForPlatform(bannerAndroid, bannerIOS),
                                                 ads::AdSize::SmartBanner(), ads::AdPosition::Bottom);
  bannerView->OnAdLoaded += Handler(&AdManager::HandleAdLoaded);
  bannerView->OnAdFailedToLoad += Handler(&AdManager::HandleAdFailedToLoad);
  bannerView->OnAdOpening += Handler(&AdManager::HandleAdOpened);
  bannerView->OnAdClosed += Handler(&AdManager::HandleAdClosed);
  bannerView->OnAdLeavingApplication += Handler(&AdManager::HandleAdLeftApplication);
  bannerView->LoadAd(CreateAdRequest());
}

void AdManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    RequestInterstitial();
  } else {
    Log::Info("Interstitial is not ready yet");
  }
}

void AdManager::ShowRewardBasedVideo() {
  if (rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    RequestRewardBasedVideo();
  } else {
    Log::Info("Reward based video ad is not ready yet");
  }
}

void AdManager::HandleAdLoaded() {
  Log::Info("HandleAdLoaded event received");
}
void AdManager::HandleAdFailedToLoad(const ads::AdFailedToLoadEventArgs& args) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + args.Message);
}
void AdManager::HandleAdOpened() {
  Log::Info("HandleAdOpened event received");
}
void AdManager::HandleAdClosed() {
  Log::Info("HandleAdClosed event received");
}
void AdManager::HandleAdLeftApplication() {
  Log::Info("HandleAdLeftApplication event received");
}

void AdManager::HandleInterstitialLoaded() {
  Log::Info("HandleInterstitialLoaded event received");
}
void AdManager::HandleInterstitialFailedToLoad(const ads::AdFailedToLoadEventArgs& args) {
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + args.Message);
}
void AdManager::HandleInterstitialOpened() {
  Log::Info("HandleInterstitialOpened event received");
}
void AdManager::HandleInterstitialClosed() {
  Log::Info("HandleInterstitialClosed event received");
}
void AdManager::HandleInterstitialLeftApplication() {
  Log::Info("HandleInterstitialLeftApplication event received");
}

void AdManager::HandleRewardBasedVideoLoaded() {
  Log::Info("HandleRewardBasedVideoLoaded event received");
}
void AdManager::HandleRewardBasedVideoFailedToLoad(const ads::AdFailedToLoadEventArgs& args) {
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
}
void AdManager::HandleRewardBasedVideoOpened() {
  Log::Info("HandleRewardBasedVideoOpened event received");
}
void AdManager::HandleRewardBasedVideoStarted() {
  Log::Info("HandleRewardBasedVideoStarted event received");
}
// Closing pays nothing; a video closed without a rewarded event earns no coins.
void AdManager::HandleRewardBasedVideoClosed() {
  Log::Info("HandleRewardBasedVideoClosed event received");
}
void AdManager::HandleRewardBasedVideoLeftApplication() {
  Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdManager::HandleRewardBasedVideoRewarded(const ads::Reward& args) {
  // The reported amount and type are only logged: a report of 10 still pays kRewardCoins, 100.
  Log::Info("HandleRewardBasedVideoRewarded event received for " + NumberText(args.Amount) + " " + args.Type);
  GAME::instance->Change([](GAME::UserGameData& u) { u.coins = GAME::WithEarned(u.coins, kRewardCoins); });
  // Raised after the change, so a listener reading the balance sees its outcome.
  rewardPaid.Raise();
}

}  // namespace game
