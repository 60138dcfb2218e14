// Avatar selection: a window over the dimmed menu with a grid of badges, each with its lock and
// price, and the marker that glides to the chosen one.

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "data/ResourceNames.h"
#include "menu/UIManager.h"
#include "menu/UI_AvatarSelection.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/GridLayout.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

constexpr float kCell = 104.f;
constexpr int kColumns = 7;
constexpr float kGapX = 16.f, kGapY = 36.f;

// The item template: the badge picture, its lock at the lower right and the price under it.
SceneObject* ItemTemplate(SceneObject* items) {
  ui::Image* face =
      Picture("ItemAvatar", items, {{0.5f, 0.5f}, {0, 0}, {kCell, kCell}}, game::AvatarPictureName(0));
  SceneObject* item = &face->sceneObject();
  item->AddComponent<ui::Button>();
  item->SetTag("AvatarItem");
  // The lock sits on the item's lower right corner; the price is centred under the item, which
  // from the lock's centre is half an item to the left and below the item's bottom edge.
  constexpr float kLock = 40.f, kInset = 16.f;
  ui::Image* status = Picture("Image_Status", item, {{1, 0}, {-kInset, kInset}, {kLock, kLock}}, "UI/Lock");
  status->raycastTarget = false;
  float toCentreX = -(kCell / 2 - kInset), toBelow = -(kInset + 16.f);
  Label("Text_Price", &status->sceneObject(), {{0.5f, 0.5f}, {toCentreX, toBelow}, {kCell + kGapX, 30}}, "",
        kLeastFont, Color(1.f, 0.85f, 0.35f, 1.f), ui::TextAlign::MiddleCenter, true);
  item->SetActive(false);
  return item;
}

// A frame of four bright edges around the chosen item.
SceneObject* Marker(SceneObject* panel) {
  SceneObject* marker = Element("ImageSelected", panel, {{0.5f, 0.5f}, {0, 0}, {kCell + 14, kCell + 14}});
  constexpr float kEdge = 6.f;
  struct Side {
    engine::Vector2 min, max, offsetMin, offsetMax;
  };
  const Side sides[] = {{{0, 1}, {1, 1}, {0, -kEdge}, {0, 0}},
                        {{0, 0}, {1, 0}, {0, 0}, {0, kEdge}},
                        {{0, 0}, {0, 1}, {0, 0}, {kEdge, 0}},
                        {{1, 0}, {1, 1}, {-kEdge, 0}, {0, 0}}};
  for (const Side& s : sides) {
    SceneObject* edge = SceneObject::Create("Edge", marker);
    edge->AddComponent<ui::UiRect>()->Stretch(s.min, s.max, s.offsetMin, s.offsetMax);
    edge->AddComponent<ui::Image>(palette::kAccent)->raycastTarget = false;
  }
  marker->SetActive(false);
  return marker;
}

}  // namespace

void BuildAvatarSelection(SceneObject* canvas, MenuLayout& layout) {
  SceneObject* panel = SceneObject::Create(
      std::string(game::UIManager::NameOf(game::UIManager::PANELNAME::PANEL_AVATARSELECTION)), canvas);
  panel->AddComponent<ui::UiRect>()->Stretch();
  panel->SetActive(false);
  layout.avatarPanel = panel;
  auto* avatars = panel->AddComponent<game::UI_AvatarSelection>();
  layout.avatarSelection = avatars;

  // The dimmed menu below the top bar takes every tap, so only the window and the bar answer.
  SceneObject* backdrop = SceneObject::Create("Backdrop", panel);
  backdrop->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {0, 0}, {0, -kTopBarHeight});
  backdrop->AddComponent<ui::Image>(Color(0, 0, 0, 0.7f));

  const engine::Vector2 mid{0.5f, 0.5f};
  Picture("Window", panel, {mid, {0, -48}, {920, 580}}, "UI/Panel", palette::kCard)->raycastTarget = true;
  Label("TextTitle", panel, {mid, {0, 196}, {700, 56}}, "CHOOSE YOUR AVATAR", 40.f, Color::White(),
        ui::TextAlign::MiddleCenter, true);
  Label("TextHint", panel, {mid, {0, -296}, {900, 32}},
        "Tap a badge to wear it. Locked badges are bought with coins.", kLeastFont, palette::kDim);

  float width = kColumns * kCell + (kColumns - 1) * kGapX;
  float height = 3 * kCell + 2 * kGapY;
  SceneObject* items = Element("Items", panel, {mid, {0, -58}, {width, height}});
  auto* grid = items->AddComponent<ui::GridLayout>();
  grid->cellSize = {kCell, kCell};
  grid->spacing = {kGapX, kGapY};
  grid->columns = kColumns;

  avatars->itemAvatar = ItemTemplate(items);
  avatars->imageAvatarLocked = engine::Sprite::Load("UI/Lock");
  avatars->imageAvatarSelected = engine::Sprite::Load("UI/Star");
  avatars->imageSelected = Marker(panel);
  layout.avatarClose = RoundButton("ButtonClose", panel, {mid, {420, 210}, {84, 84}}, "UI/Close",
                                   Color(0.85f, 0.25f, 0.22f, 1.f));
}

}  // namespace content::menu
