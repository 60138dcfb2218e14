#include "menu/UI_AvatarSelection.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "data/Shop.h"
#include "menu/MenuFormat.h"
#include "menu/PurchaseAnswers.h"
#include "menu/UIManager.h"
#include "menu/UI_TopBar.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;

namespace {

float CanvasScale(const SceneObject& object) {
  auto* rect = object.GetComponent<engine::ui::UiRect>();
  engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1.f;
  return scale > 0 ? scale : 1.f;
}

// The rectangle of an object with or without a UiRect of its own (one without fills its parent).
engine::Rect ScreenRectOf(const SceneObject& object) {
  if (auto* rect = object.GetComponent<engine::ui::UiRect>()) return rect->ScreenRect();
  if (engine::Transform* parent = object.transform().parent()) return ScreenRectOf(parent->sceneObject());
  return {};
}

// The badge and the price: "Image_Status" and "Image_Status/Text_Price" of an item.
void SetStatus(SceneObject& item, bool shown, const std::shared_ptr<engine::Sprite>& badge,
               const std::string& price) {
  if (engine::Transform* status = item.transform().Find("Image_Status")) {
    status->sceneObject().SetActive(shown);
    if (shown)
      if (auto* image = status->sceneObject().GetComponent<engine::ui::Image>()) image->sprite = badge;
  }
  if (engine::Transform* text = item.transform().Find("Image_Status/Text_Price"))
    if (auto* label = text->sceneObject().GetComponent<engine::ui::Text>()) label->text = price;
}

}  // namespace

Vector3 UI_AvatarSelection::UiPosition(const SceneObject& object) {
  engine::Rect r = ScreenRectOf(object);
  float scale = CanvasScale(object);
  return {(r.x + r.width * 0.5f) / scale, (r.y + r.height * 0.5f) / scale, 0.f};
}

// The object keeps its size and is centred on its parent's centre plus the offset that puts it
// at `position`.
void UI_AvatarSelection::SetUiPosition(SceneObject& object, Vector3 position) {
  auto* rect = object.GetComponent<engine::ui::UiRect>();
  engine::Transform* parent = object.transform().parent();
  if (!rect || !parent) return;
  Vector3 centre = UiPosition(parent->sceneObject());
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {position.x - centre.x, position.y - centre.y};
}

SceneObject* UI_AvatarSelection::container() const {
  engine::Transform* parent = itemAvatar ? itemAvatar->transform().parent() : nullptr;
  return parent ? &parent->sceneObject() : nullptr;
}

// Only shown items count: the ones a rebuild has just removed stay in the container, hidden, until
// the end of the frame, and a marker put on one of them would go with it.
SceneObject* UI_AvatarSelection::FindItem(int avatarId) const {
  SceneObject* items = container();
  if (!items) return nullptr;
  std::string name = std::to_string(avatarId);
  for (engine::Transform* child : items->transform().children())
    if (child->sceneObject().activeSelf() && child->sceneObject().name() == name)
      return &child->sceneObject();
  return nullptr;
}

void UI_AvatarSelection::OnEnabled() {
  CleanAvatars();
  ShowAvatars();
}

void UI_AvatarSelection::RefreshAvatars() {
  CleanAvatars();
  ShowAvatars();
}

// Out to the container's parent, keeping its place on screen.
void UI_AvatarSelection::MoveMarkerOut() {
  SceneObject* items = container();
  engine::Transform* outer = items ? items->transform().parent() : nullptr;
  if (!imageSelected || !outer) return;
  Vector3 at = UiPosition(*imageSelected);
  imageSelected->transform().SetParent(outer, false);
  SetUiPosition(*imageSelected, at);
}

void UI_AvatarSelection::CleanAvatars() {
  MoveMarkerOut();
  // Hidden at once as well, so the grid never lays out the old items beside the new ones in the
  // frame before they are gone.
  for (SceneObject* item : SceneObject::FindAllWithTag("AvatarItem")) {
    item->SetActive(false);
    SceneObject::Destroy(item);
  }
}

void UI_AvatarSelection::ShowAvatars() {
  if (!itemAvatar || !container()) return;
  for (const UserAvatar& avatar : GameData::instance->avatars) BuildItem(avatar);
  StartTask("SelectAvatarObject", SelectAvatarObject());
}

void UI_AvatarSelection::BuildItem(const UserAvatar& avatar) {
  const GAME::UserGameData& user = GAME::instance->user;
  SceneObject* item = SceneObject::Clone(*itemAvatar, container());
  item->transform().SetLocalScale(Vector3::One());
  item->transform().SetLocalPosition(Vector3::Zero());
  item->SetTag("AvatarItem");
  if (auto* image = item->GetComponent<engine::ui::Image>())
    image->sprite = engine::Sprite::Load(AvatarPictureName(avatar.id));
  if (Shop::OwnsAvatar(user, avatar.id))
    SetStatus(*item, false, nullptr, "");
  else
    SetStatus(*item, true, imageAvatarLocked, FormatN0(avatar.avatarPrice));
  if (avatar.id == user.currentAvatarId) SetStatus(*item, false, nullptr, "");
  item->SetName(std::to_string(avatar.id));
  // The copied button still calls for the template: each item calls with itself.
  if (auto* button = item->GetComponent<engine::ui::Button>()) {
    button->RemoveAllListeners();
    engine::Ref<SceneObject> self(item);
    engine::Ref<UI_AvatarSelection> panel(this);
    button->AddListener([self, panel] {
      if (UIManager::instance) UIManager::instance->PlayButtonClickSound();
      if (self && panel) panel->SelectAvatar(self.get());
    });
  }
  item->SetActive(true);
}

void UI_AvatarSelection::SelectAvatar(SceneObject* id) {
  const std::string& name = id->name();
  int avatarId = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), avatarId);
  if (ec != std::errc() || end != name.data() + name.size())
    throw std::invalid_argument("\"" + name + "\" is not an avatar id");
  const Shop::Answer answer = Shop::AvatarAnswer(GAME::instance->user, avatarId);
  if (answer == Shop::Answer::Owned) {
    Shop::ChooseAvatar(avatarId);
    StartTask("SelectAvatarObject", SelectAvatarObject());
    return;
  }
  if (answer == Shop::Answer::Unknown) return;
  if (answer == Shop::Answer::TooFewCoins) return RefusePurchase();
  UserAvatar* avatar = GameData::instance->GetAvatarById(avatarId);
  engine::Ref<UI_AvatarSelection> self(this);
  AskToBuy("this avatar", avatar->avatarPrice, [self, avatarId] {
    if (self) self->BuyAvatar(avatarId);
  });
}

// After the Buy tap: bought unless it was bought meanwhile or the coins no longer reach it.
void UI_AvatarSelection::BuyAvatar(int avatarId) {
  const Shop::Answer answer = Shop::AvatarAnswer(GAME::instance->user, avatarId);
  if (answer == Shop::Answer::TooFewCoins) return RefusePurchase();
  if (answer != Shop::Answer::Affordable) return;
  Shop::BuyAvatar(avatarId);
  if (UI_TopBar* bar = UIManager::TopBar()) bar->UpdateUserDetails();
  CleanAvatars();
  ShowAvatars();
}

// Waits for the items of an earlier clean-up to be gone, then sends the marker to the current
// avatar's item.
engine::Task UI_AvatarSelection::SelectAvatarObject() {
  co_await engine::WaitSeconds(0.1f);
  SceneObject* item = FindItem(GAME::instance->user.currentAvatarId);
  if (!item || !imageSelected) co_return;
  SetStatus(*item, false, nullptr, "");
  vTarget = UiPosition(*item);
  imageSelected->SetActive(true);
  MoveMarkerOut();
  isMoving = true;
  if (UI_TopBar* bar = UIManager::TopBar()) bar->UpdateUserDetails();
}

void UI_AvatarSelection::OnFrame() {
  if (!isMoving || !imageSelected) return;
  Vector3 next = Vector3::Slerp(UiPosition(*imageSelected), vTarget, kGlideFactor);
  SetUiPosition(*imageSelected, next);
  if (Vector3::Distance(next, vTarget) >= kSnapDistance) return;
  isMoving = false;
  if (SceneObject* item = FindItem(GAME::instance->user.currentAvatarId)) {
    imageSelected->transform().SetParent(&item->transform(), false);
    imageSelected->transform().SetLocalPosition(Vector3::Zero());
    SetUiPosition(*imageSelected, UiPosition(*item));
  }
}

}  // namespace game
