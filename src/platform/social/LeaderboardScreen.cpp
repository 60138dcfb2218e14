#include "platform/social/LeaderboardScreen.h"

#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace social {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

engine::Ref<SceneObject>& current() {
  static engine::Ref<SceneObject> screen;
  return screen;
}

SceneObject* Box(const char* name, SceneObject* parent, Color color) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>();
  o->AddComponent<ui::Image>(color);
  return o;
}

ui::Text* Label(const char* name, SceneObject* parent, std::string text, float size, Color color) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>();
  return o->AddComponent<ui::Text>(std::move(text), size, color);
}

// The service's own look: a dark card with a green header, unlike the game's panels.
void BuildCard(SceneObject* root) {
  SceneObject* card = Box("Card", root, Color::Rgb(32, 36, 44));
  card->GetComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, 0}, {760, 420});
  SceneObject* header = Box("Header", card, Color::Rgb(36, 150, 90));
  header->GetComponent<ui::UiRect>()->Stretch({0, 1}, {1, 1}, {0, -96}, {0, 0});
  auto* title = Label("TextTitle", header, "Leaderboards", 46.f, Color::White());
  title->bold = true;
  title->alignment = ui::TextAlign::MiddleLeft;
  title->sceneObject().GetComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {36, 0}, {-120, 0});

  auto* state = Label("TextState", card, "You are not signed in", 40.f, Color::White());
  state->sceneObject().GetComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, 10}, {680, 56});
  auto* note = Label("TextNote", card,
                     "Sign in to the game service to see how your race times compare with other "
                     "drivers.",
                     30.f, Color(1, 1, 1, 0.7f));
  note->wrap = true;
  note->sceneObject().GetComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {0, -90}, {640, 110});

  // A large target in the card's corner: the one way back to the game.
  SceneObject* close = Box("ButtonClose", header, Color::Rgb(20, 110, 64));
  close->GetComponent<ui::UiRect>()->Place({1, 0.5f}, {-48, 0}, {96, 96});
  close->AddComponent<ui::Button>()->AddListener([] { LeaderboardScreen::Close(); });
  auto* cross = Label("TextClose", close, "\xE2\x9C\x95", 56.f, Color::White());
  cross->sceneObject().GetComponent<ui::UiRect>()->Stretch();
}

}  // namespace

void LeaderboardScreen::Open() {
  if (isOpen()) return;
  SceneObject* root = SceneObject::Create("LeaderboardScreen");
  root->KeepAcrossLoads();
  root->AddComponent<ui::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<ui::UiRect>()->Stretch();
  // The shade takes every tap that misses the card, so nothing under the screen is pressed.
  SceneObject* shade = Box("Shade", root, Color(0, 0, 0, 0.65f));
  shade->GetComponent<ui::UiRect>()->Stretch();
  BuildCard(root);
  current() = root;
}

void LeaderboardScreen::Close() {
  if (SceneObject* r = root()) SceneObject::Destroy(r);
  current().Reset();
}

bool LeaderboardScreen::isOpen() {
  return root() != nullptr;
}

SceneObject* LeaderboardScreen::root() {
  SceneObject* r = current().get();
  return r && !r->isMarkedForDestroy() ? r : nullptr;
}

}  // namespace social
