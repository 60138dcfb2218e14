/*
 * Runs ad requests through a timer, a queue and the slot's own events. Load files a pending load,
 * AdvanceLoads turns a finished one into a queued answer, and Deliver fires it in a later game
 * frame, which is when the slot becomes loaded and Show accepts it. Show queues the ad's events
 * and, with the overlay, leaves the rest to AdvanceShow or CloseFullScreen. The slot's load ticket
 * ties these steps together: a newer load or a Destroy changes it, and answers carrying the old
 * number are dropped.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/Log.h"

namespace ads {

namespace {

constexpr const char* kPrefix = "localads/";

const char* FormatWord(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded";
  }
  return "";
}

// The id must be longer than the head, so an empty name is refused: "localads/banner/" is 16
// characters and fails, "localads/banner/a" passes.
bool HasForm(const std::string& id, const std::string& word) {
  std::string head = kPrefix + word + "/";
  return id.size() > head.size() && id.compare(0, head.size(), head) == 0;
}

bool FullScreen(const AdSlot& slot) {
  return slot.format != AdFormat::Banner;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(Options options) : options_(std::move(options)), random_(options_.seed) {
  options_.failureShare = std::clamp(options_.failureShare, 0.f, 1.f);
  options_.loadSeconds = std::max(0.f, options_.loadSeconds);
  options_.interstitialInterval = std::max(0.f, options_.interstitialInterval);
  options_.interstitialFirstAfter = std::max(0.f, options_.interstitialFirstAfter);
}

// Defined here, where RewardBasedVideoAd is a complete type, because video_ must be able to delete
// it.
LocalAdNetwork::~LocalAdNetwork() = default;

bool LocalAdNetwork::IsUnitOf(AdFormat format, const std::string& unitId) {
  return HasForm(unitId, FormatWord(format));
}

// An unknown id still counts as initialised, so later loads fail with the message about the id
// rather than the one about a missing Initialize.
void LocalAdNetwork::Initialize(const std::string& appId) {
  initialised_ = true;
  appIdKnown_ = HasForm(appId, "app");
  if (!appIdKnown_) engine::Log::Error("Local ad network: unknown application id \"" + appId + "\"");
}

RewardBasedVideoAd& LocalAdNetwork::rewardBasedVideo() {
  if (!video_) video_ = std::make_unique<RewardBasedVideoAd>();
  return *video_;
}

std::string LocalAdNetwork::RequestFailure(const AdSlot& slot) const {
  if (!initialised_) return "The ad network was not initialised";
  if (!appIdKnown_) return "The application id is not known to the ad network";
  if (!IsUnitOf(slot.format, slot.unitId))
    return std::string("Unknown ") + FormatWord(slot.format) + " ad unit id \"" + slot.unitId + "\"";
  return {};
}

void LocalAdNetwork::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest&) {
  slot->loaded = false;
  // The failure is settled at request time, so a later Initialize does not rescue this load.
  // Raising the ticket also retires an earlier pending load: with tickets 1 and 2 both waiting,
  // only 2 is answered.
  loads_.push_back({slot, ++slot->loadTicket, options_.loadSeconds, RequestFailure(*slot)});
}

// A full-screen ad on screen is left alone: showing_ holds the slot, so it plays on and its close
// event still goes out.
void LocalAdNetwork::Destroy(const std::shared_ptr<AdSlot>& slot) {
  ++slot->loadTicket;  // a pending load of it completes into nothing
  if (banner_.lock() == slot) {
    strip_.Hide();
    banner_.reset();
  }
}

void LocalAdNetwork::Hide(const std::shared_ptr<AdSlot>& slot) {
  // banner_ and the slot's loaded flag stay as they are, so a later Show brings the banner back
  // without a new load.
  if (banner_.lock() == slot) strip_.Hide();
}

void LocalAdNetwork::Show(const std::shared_ptr<AdSlot>& slot) {
  if (!slot->loaded || slot->destroyed) {
    engine::Log::Info("Local ad network: no ad is loaded for " + slot->unitId);
    return;
  }
  if (!FullScreen(*slot)) return ShowBanner(slot);
  if (showing_) {
    engine::Log::Info("Local ad network: another full-screen ad is on screen; " + slot->unitId +
                      " stays loaded");
    return;
  }
  if (slot->format == AdFormat::Interstitial) {
    if (std::string refusal = CapRefusal(); !refusal.empty()) {
      engine::Log::Info("Local ad network: no fill for " + slot->unitId + ": " + refusal);
      return;
    }
    // The interval runs from the moment of showing, not of closing.
    lastInterstitialAt_ = playSeconds_;
  }
  slot->loaded = false;  // a full-screen ad is shown once
  // The callbacks are plain function pointers, so these lambdas cannot capture; what they need
  // comes in as arguments.
  Queue(slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdOpening.Invoke(); });
  if (slot->format == AdFormat::RewardedVideo)
    Queue(slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdStarted.Invoke(); });
  if (options_.overlay) return OpenFullScreen(slot);
  // Headless: the ad is watched to its end at once.
  if (slot->format == AdFormat::RewardedVideo)
    Queue(slot,
          [](LocalAdNetwork& n, AdSlot& s, const QueuedEvent&) { s.OnAdRewarded.Invoke(n.options_.reward); });
  Queue(slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdClosed.Invoke(); });
}

// Remainders are rounded up, so a refusal does not claim "0 s": with a first wait of 60 and 42.3 s
// played, 17.7 s are left and the text says 18 s.
std::string LocalAdNetwork::CapRefusal() const {
  auto seconds = [](double s) { return std::to_string(static_cast<long long>(std::ceil(s))) + " s"; };
  const double first = options_.interstitialFirstAfter, interval = options_.interstitialInterval;
  if (first > 0 && playSeconds_ < first)
    return "the frequency cap serves no interstitial in the first " + seconds(first) + " of play (" +
           seconds(first - playSeconds_) + " to go)";
  // Without an earlier interstitial the optional is empty and the interval does not apply; a plain
  // 0 would count the start of play as a show.
  if (interval > 0 && lastInterstitialAt_ && playSeconds_ - *lastInterstitialAt_ < interval)
    return "the frequency cap serves one interstitial per " + seconds(interval) + " of play (the next in " +
           seconds(interval - (playSeconds_ - *lastInterstitialAt_)) + ")";
  return {};
}

void LocalAdNetwork::OpenFullScreen(const std::shared_ptr<AdSlot>& slot) {
  bool video = slot->format == AdFormat::RewardedVideo;
  showing_ = Showing{slot, 0.f, video ? options_.videoSeconds : options_.interstitialSeconds};
  // The game's sound stops while the ad plays, as when a phone puts the game in the background.
  audioWasPaused_ = engine::Audio::IsPaused();
  engine::Audio::SetPaused(true);
  AdOverlay::Handlers handlers;
  handlers.close = [this] { CloseFullScreen(); };
  handlers.learnMore = [this] {
    if (showing_)
      Queue(showing_->slot,
            [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdLeavingApplication.Invoke(); });
  };
  overlay_.Open(slot->format, slot->unitId, showing_->length, std::move(handlers));
}

// Does nothing when no ad is on screen, so the back button may call it on any held frame.
void LocalAdNetwork::CloseFullScreen() {
  if (!showing_) return;
  // Queued before the reset because the slot is reached through showing_; the queued copy then
  // keeps it alive until delivery.
  Queue(showing_->slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdClosed.Invoke(); });
  showing_.reset();
  overlay_.Close();
  engine::Audio::SetPaused(audioWasPaused_);
}

void LocalAdNetwork::ShowBanner(const std::shared_ptr<AdSlot>& slot) {
  banner_ = slot;
  if (!options_.overlay) return;
  // The tap handler looks the slot up through the weak banner_ instead of capturing it; a captured
  // pointer would keep the slot alive and hide its end from FollowBanner.
  strip_.Show(*slot, [this] {
    auto slot = banner_.lock();
    if (!slot) return;
    // A tap opens the advertiser's page outside the game and comes back.
    Queue(slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdOpening.Invoke(); });
    Queue(slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdLeavingApplication.Invoke(); });
    Queue(slot, [](LocalAdNetwork&, AdSlot& s, const QueuedEvent&) { s.OnAdClosed.Invoke(); });
  });
}

// A banner whose object was destroyed goes off the screen.
void LocalAdNetwork::FollowBanner() {
  auto slot = banner_.lock();
  if (strip_.isShown() && (!slot || slot->destroyed)) {
    strip_.Hide();
    banner_.reset();
  }
}

void LocalAdNetwork::Queue(const std::shared_ptr<AdSlot>& slot,
                           void (*fire)(LocalAdNetwork&, AdSlot&, const QueuedEvent&), std::string message,
                           std::uint64_t loadTicket) {
  queue_.push_back({slot, loadTicket, fire, std::move(message)});
}

// A load's answer counts only for the slot's latest load and only while the ad object lives.
void LocalAdNetwork::FireLoadSucceeded(LocalAdNetwork& network, AdSlot& slot, const QueuedEvent& e) {
  // AdvanceLoads made the same check, but handlers may have loaded again or destroyed the ad
  // between queueing and delivery.
  if (slot.destroyed || slot.loadTicket != e.loadTicket) return;
  slot.loaded = true;
  // A banner shows itself as soon as it has an ad.
  if (slot.format == AdFormat::Banner) network.ShowBanner(e.slot);
  // Comes last so that a handler can show the ad at once, or hide a banner that is already up.
  slot.OnAdLoaded.Invoke();
}

void LocalAdNetwork::FireLoadFailed(LocalAdNetwork&, AdSlot& slot, const QueuedEvent& e) {
  if (slot.destroyed || slot.loadTicket != e.loadTicket) return;
  slot.OnAdFailedToLoad.Invoke({e.message});
}

void LocalAdNetwork::Deliver() {
  std::vector<QueuedEvent> due;
  // The swap also keeps the loop valid, since a handler that queues an event grows queue_, not the
  // list being walked.
  due.swap(queue_);  // what the handlers cause now is delivered next frame
  for (const QueuedEvent& e : due) {
    // Caught per event, so one throwing handler does not cost the later events their delivery.
    try {
      e.fire(*this, *e.slot, e);
    } catch (const std::exception& ex) {
      engine::Log::Error(std::string("an ad event handler failed: ") + ex.what());
    }
  }
}

void LocalAdNetwork::AdvanceLoads(float seconds) {
  std::vector<PendingLoad> done;
  for (PendingLoad& l : loads_) {
    l.remaining -= seconds;
    if (l.remaining <= 0) done.push_back(std::move(l));
  }
  // Moving a load into done leaves its float untouched, so remaining still marks the entries to
  // erase.
  std::erase_if(loads_, [](const PendingLoad& l) { return l.remaining <= 0; });
  for (PendingLoad& l : done) {
    auto slot = l.slot.lock();
    // Abandoned loads are skipped before the draw and use up no random number.
    if (!slot || slot->destroyed || slot->loadTicket != l.ticket) continue;
    std::string failure = l.failure;
    // The top 53 bits as a fraction of 1, so the draw does not depend on the standard library.
    double draw = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    // The draw lies in [0, 1): a share of 0.25 fails a draw of 0.2 and passes 0.25, and a share of
    // 1 fails them all. A failure known from the request keeps its own message.
    if (failure.empty() && options_.failureShare > 0 && draw < options_.failureShare)
      failure = "No fill: the ad network has no ad to serve right now";
    auto fire = failure.empty() ? &LocalAdNetwork::FireLoadSucceeded : &LocalAdNetwork::FireLoadFailed;
    Queue(slot, fire, failure, l.ticket);
  }
}

void LocalAdNetwork::AdvanceShow(float seconds) {
  if (!showing_) return;
  showing_->elapsed += seconds;
  // At 2.5 s of a 10 s video this passes 7.5 s left and 0.25 done. The last update may overshoot,
  // below 0 and above 1, and the floor on the length avoids dividing by zero.
  overlay_.Update(showing_->length - showing_->elapsed,
                  showing_->elapsed / std::max(showing_->length, 1e-3f));
  if (showing_->elapsed < showing_->length) return;
  // The reward must be queued before CloseFullScreen, which queues the close event and clears
  // showing_.
  if (showing_->slot->format == AdFormat::RewardedVideo)
    Queue(showing_->slot,
          [](LocalAdNetwork& n, AdSlot& s, const QueuedEvent&) { s.OnAdRewarded.Invoke(n.options_.reward); });
  CloseFullScreen();
}

void LocalAdNetwork::Advance(float seconds) {
  AdvanceLoads(seconds);
  AdvanceShow(seconds);
  FollowBanner();
}

void LocalAdNetwork::PollInput() {
  // Delivery precedes Advance, so a load that finishes in this frame is announced in the next one.
  Deliver();
  const float seconds = engine::Engine::Current().clock().unscaledDeltaTime;
  playSeconds_ += seconds;
  Advance(seconds);
}

void LocalAdNetwork::RunHeldFrame(float unscaledSeconds) {
  // Escape is handled before the countdown, so a video closed in the frame that would have
  // finished it earns no reward.
  if (engine::Engine::Current().input().WasKeyReleased("Escape")) CloseFullScreen();
  Advance(unscaledSeconds);
}

}  // namespace ads
