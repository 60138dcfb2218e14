#include "platform/ads/AdWidgets.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"

namespace ads::widgets {

using engine::SceneObject;

engine::SceneObject* Screen(const std::string& name, int sortOrder) {
  SceneObject* root = SceneObject::Create(name);
  root->KeepAcrossLoads();
  root->AddComponent<engine::ui::Canvas>()->sortOrder = sortOrder;
  return root;
}

engine::ui::UiRect& RectOf(engine::SceneObject* object) {
  if (auto* r = object->GetComponent<engine::ui::UiRect>()) return *r;
  return *object->AddComponent<engine::ui::UiRect>();
}

engine::SceneObject* Box(const std::string& name, engine::SceneObject* parent, engine::Color color) {
  SceneObject* o = SceneObject::Create(name, parent);
  RectOf(o);
  o->AddComponent<engine::ui::Image>(color);
  return o;
}

engine::ui::Text* Label(const std::string& name, engine::SceneObject* parent, const std::string& text,
                        float size, engine::Color color, engine::ui::TextAlign align) {
  SceneObject* o = SceneObject::Create(name, parent);
  RectOf(o);
  return o->AddComponent<engine::ui::Text>(text, size, color, align);
}

}  // namespace ads::widgets
