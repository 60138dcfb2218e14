/*
 * Builds the message box on demand and shows, replaces and times out its text. Show goes through
 * Get, which makes and builds the object when there is none to reuse; PanelLeft and Showing look
 * only at an existing object, so neither creates one. The box's active flag records whether a
 * message is up: Show switches it on, OnFrame and PanelLeft switch it off.
 */
#include "services/Toast.h"

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"

namespace game {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

Toast* Toast::Get() {
  // An object already marked for destruction counts as gone, so a message is not put on a toast
  // about to vanish.
  if (Toast* t = instance_.get(); t && !t->sceneObject().isMarkedForDestroy()) return t;
  SceneObject* root = SceneObject::Create("Toast");
  root->KeepAcrossLoads();
  root->AddComponent<ui::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<ui::UiRect>()->Stretch();
  Toast* toast = root->AddComponent<Toast>();
  toast->Build();
  instance_ = toast;
  return toast;
}

// A dark pill a little below the screen's middle, clear of the bars; it takes no taps.
void Toast::Build() {
  SceneObject* box = SceneObject::Create("Box", &sceneObject());
  box->AddComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, -150}, {900, 84});
  box->AddComponent<ui::Image>(Color(0.04f, 0.05f, 0.08f, 0.92f))->raycastTarget = false;
  SceneObject* label = SceneObject::Create("Text", box);
  label->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {24, 0}, {-24, 0});
  text_ = label->AddComponent<ui::Text>("", 34.f, Color::White(), ui::TextAlign::MiddleCenter);
  text_->raycastTarget = false;
  box->SetActive(false);
  box_ = box;
}

void Toast::Show(const std::string& text, float seconds, Lasts lasts) {
  engine::Log::Info("Toast: " + text);
  Toast* t = Get();
  t->text_->text = text;
  // The time is overwritten, not added: a 2 s message shown 1 s into a 2.5 s one ends 3 s after
  // the first began.
  t->secondsLeft_ = seconds;
  t->lasts_ = lasts;
  t->box_->SetActive(true);
}

void Toast::PanelLeft() {
  Toast* t = instance_.get();
  if (t && t->box_ && t->lasts_ == Lasts::UntilPanelLeft) t->box_->SetActive(false);
}

std::string Toast::Showing() {
  Toast* t = instance_.get();
  return t && t->box_ && t->box_->activeSelf() ? t->text_->text : std::string();
}

void Toast::OnFrame() {
  if (!box_ || !box_->activeSelf()) return;
  secondsLeft_ -= engine::GameTime::unscaledDeltaTime();
  if (secondsLeft_ <= 0.f) box_->SetActive(false);
}

}  // namespace game
