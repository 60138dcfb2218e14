/*
 * Keeps one notice object, built on the first request and then reused: a request sets the text and
 * the time left and switches the band on, and the frame update counts down and switches it off.
 */
#include "services/Toast.h"

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SurvivorSingleton.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace game {

using engine::SceneObject;
namespace ui = engine::ui;

void Toast::Show(const std::string& text, float seconds) {
  // OnCreated has to run inside AddComponent, because the lines below use the instance it claims
  // and the label and band that Build makes.
  if (!instance) SceneObject::Create("Toast")->AddComponent<Toast>();
  Toast& toast = *instance;
  toast.label_->text = text;
  toast.secondsLeft_ = seconds;
  toast.band_->SetActive(true);
  engine::Log::Info("Notice: " + text);
}

std::string Toast::Showing() {
  if (!instance || !instance->band_->activeSelf()) return {};
  return instance->label_->text;
}

void Toast::OnCreated() {
  // A duplicate stops here, before it builds a second canvas.
  if (!engine::ClaimSurvivor(*this, instance)) return;
  Build();
}

void Toast::Build() {
  SceneObject& root = sceneObject();
  root.AddComponent<ui::Canvas>()->sortOrder = kSortOrder;
  root.AddComponent<ui::UiRect>()->Stretch();
  band_ = SceneObject::Create("Notice", &root);
  band_->AddComponent<ui::UiRect>()->Place({0.5f, 0.8f}, {0, 0}, {1000, 84});
  auto* back = band_->AddComponent<ui::Image>(engine::Color::Rgb(176, 42, 36, 240));
  // Otherwise the band would catch touches meant for the buttons under it.
  back->raycastTarget = false;
  SceneObject* line = SceneObject::Create("Text", band_);
  // Insets the text by 24 at each side, leaving 1000 - 48 = 952 of the band's width before it
  // wraps.
  line->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {24, 0}, {-24, 0});
  label_ = line->AddComponent<ui::Text>("", 34.f, engine::Color::White());
  label_->wrap = true;
  band_->SetActive(false);
}

void Toast::OnFrame() {
  if (!band_ || !band_->activeSelf()) return;
  secondsLeft_ -= engine::GameTime::unscaledDeltaTime();
  if (secondsLeft_ <= 0.f) band_->SetActive(false);
}

}  // namespace game
