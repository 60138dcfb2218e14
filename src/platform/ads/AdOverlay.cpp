/*
 * Builds the full-screen ad's widgets on the first Open and afterwards only rewrites their texts,
 * colours and fill. Open stores the handlers, dresses the card for the format and switches the
 * root on; Update then moves the countdown and the bar until Close switches the root off. The
 * button callbacks are wired once and read handlers_ at the moment of the tap, so each Open
 * redirects the same buttons. Update and Close do nothing before the first Open, because root_
 * also tells whether the widgets exist.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdWidgets.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace ads {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::Text;
using engine::ui::TextAlign;
using widgets::Box;
using widgets::Label;
using widgets::RectOf;

namespace {

// A pill-shaped button of `box` canvas units with a label, calling `onClick` when tapped.
SceneObject* MakeButton(const std::string& name, SceneObject* parent, const std::string& label, float size,
                        Vector2 box, Color fill, Color ink, std::function<void()> onClick) {
  // Half the height as radius makes the ends full semicircles: a 360 by 84 button gets a radius of
  // 42.
  SceneObject* o = widgets::RoundedBox(name, parent, fill, box, box.y * 0.5f, 0.92f);
  o->AddComponent<engine::ui::Button>()->AddListener(std::move(onClick));
  RectOf(&Label("Text", o, label, size, ink)->sceneObject()).Stretch();
  return o;
}

Text* Placed(Text* text, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
  RectOf(&text->sceneObject()).Place(anchor, position, size, pivot);
  return text;
}

}  // namespace

void AdOverlay::Build() {
  SceneObject* root = widgets::Screen("AdOverlay", kSortOrder);
  root_ = root;
  // Being a box, the backdrop takes the pointer, so taps beside the card do not reach the game's
  // UI.
  RectOf(Box("Backdrop", root, Color::Rgb(10, 12, 20))).Stretch();

  SceneObject* card = widgets::RoundedBox("Card", root, Color::White(), {1040, 500}, 36.f, 0.8f);
  RectOf(card).Place({0.5f, 0.5f}, {0, 0}, {1040, 500});
  cardImage_ = card->GetComponent<engine::ui::Image>();
  headline_ = Placed(Label("TextHeadline", card, "", 88.f), {0.5f, 0.5f}, {0, 90}, {1000, 120});
  headline_->bold = true;
  // With centre pivots the headline spans 30 to 150 from the card's middle and the tagline -40 to
  // 20, which leaves 10 units between them.
  tagline_ = Placed(Label("TextTagline", card, "", 36.f), {0.5f, 0.5f}, {0, -10}, {1000, 60});
  advertiser_ =
      Placed(Label("TextAdvertiser", card, "", 26.f, Color(1, 1, 1, 0.75f)), {0.5f, 0}, {0, 40}, {1000, 40});
  SceneObject* learn = MakeButton("ButtonLearnMore", card, "Learn more", 34.f, {360, 84}, Color::White(),
                                  Color::Rgb(20, 24, 36), [this] {
                                    // Calling an empty std::function throws, so the test lets a
                                    // caller of Open leave this handler unset.
                                    if (handlers_.learnMore) handlers_.learnMore();
                                  });
  RectOf(learn).Place({0.5f, 0.5f}, {0, -140}, {360, 84});

  badge_ = Placed(Label("TextBadge", root, "", 30.f, Color(1, 1, 1, 0.85f), TextAlign::MiddleLeft), {0, 1},
                  {24, -24}, {800, 50}, {0, 1});
  badge_->bold = true;
  // The close button takes 24 to 104 units from the right edge, so ending the countdown at 124
  // leaves a gap of 20.
  countdown_ = Placed(Label("TextCountdown", root, "", 34.f, Color::White(), TextAlign::MiddleRight), {1, 1},
                      {-124, -24}, {400, 60}, {1, 1});
  SceneObject* close = MakeButton("ButtonClose", root, "\u00d7", 60.f, {80, 80}, Color(1, 1, 1, 0.18f),
                                  Color::White(), [this] {
                                    if (handlers_.close) handlers_.close();
                                  });
  RectOf(close).Place({1, 1}, {-24, -16}, {80, 80}, {1, 1});

  SceneObject* progress = Box("Progress", root, Color(1, 1, 1, 0.2f));
  RectOf(progress).Place({0.5f, 0}, {0, 52}, {1040, 12}, {0.5f, 0});
  progress_ = progress;
  SceneObject* fill = Box("Fill", progress, Color::White());
  RectOf(fill).Stretch();
  // The bar grows through fillAmount, not by resizing: its rect stays stretched over the whole
  // track.
  progressFill_ = fill->GetComponent<engine::ui::Image>();
  progressFill_->type = engine::ui::ImageType::Filled;
}

void AdOverlay::Open(AdFormat format, const std::string& unitId, float seconds, Handlers handlers) {
  if (!root_) Build();
  format_ = format;
  handlers_ = std::move(handlers);
  bool video = format == AdFormat::RewardedVideo;
  cardImage_->color = video ? Color::Rgb(36, 112, 214) : Color::Rgb(228, 106, 28);
  headline_->text = video ? "NITRO ENERGY" : "TURBO TYRES";
  tagline_->text = video ? "Watch to the end to earn your reward" : "Grip for every corner";
  // The player reads what the ad is and who pays for it; the unit id is the developers' (log).
  badge_->text = video ? "Rewarded video \u00b7 watch to the end for your coins" : "Advertisement";
  advertiser_->text = video ? "Sponsored by Nitro Energy Drinks" : "Sponsored by Turbo Tyres Ltd.";
  engine::Log::Info(std::string(video ? "Rewarded video" : "Interstitial") + " on screen for " + unitId);
  progress_->SetActive(video);
  progressFill_->fillAmount = 0;
  // No countdown is negative, so -1 forces SetCountdown to write the text even if this ad starts
  // at the number the last one ended on; the wording may have changed with the format.
  shownSeconds_ = -1;
  // Runs after format_ is set, which picks the wording, and before the root is switched on, so the
  // previous ad's number does not show.
  Update(seconds, 0);
  root_->SetActive(true);
}

void AdOverlay::SetCountdown(int seconds) {
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  std::string n = std::to_string(seconds);
  countdown_->text = format_ == AdFormat::RewardedVideo ? "Reward in " + n : "Closes in " + n;
}

void AdOverlay::Update(float secondsLeft, float played) {
  if (!root_) return;
  // Rounding up keeps a started second on display: 4.2 left shows 5, and 0 appears only once no
  // time is left. An overrun is cut to 0 first.
  SetCountdown(static_cast<int>(std::ceil(std::max(0.f, secondsLeft))));
  // The last step can pass the end of the ad, for example 10.1 of 10 seconds gives 1.01, which is
  // cut to a full bar.
  progressFill_->fillAmount = std::clamp(played, 0.f, 1.f);
}

void AdOverlay::Close() {
  // Switched off at once: the next frame drawn, held or not, shows the game again.
  if (root_) root_->SetActive(false);
}

bool AdOverlay::Contains(const engine::SceneObject& object) const {
  // Starts at the object itself, so the root counts as part of the overlay too.
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->sceneObject() == root_.get()) return true;
  return false;
}

bool AdOverlay::isOpen() const {
  return root_ && root_->activeSelf();
}

}  // namespace ads
