#pragma once
// Avatar selection: a grid with one item per catalog avatar. Owned avatars are chosen with a
// tap; a locked one shows its price and is bought with the tap when the coins reach it. A marker
// glides to the current avatar's item and settles on it.
//
// Positions of UI objects here are their rectangles' centres in canvas units from the bottom
// left of the screen (what the marker's glide interpolates).

#include "data/UserAvatar.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Task.h"
#include "platform/engine/render/Texture.h"

namespace game {

class UI_AvatarSelection : public engine::Component {
 public:
  // The glide covers this share of the remaining way every frame (not scaled by frame time).
  static constexpr float kGlideFactor = 0.15f;
  // Closer than this, the marker snaps onto the item.
  static constexpr float kSnapDistance = 0.05f;

  // The item template, inactive; its parent is the grid container.
  engine::Ref<engine::SceneObject> itemAvatar;
  std::shared_ptr<engine::Sprite> imageAvatarSelected;
  // The badge shown on a locked avatar's item.
  std::shared_ptr<engine::Sprite> imageAvatarLocked;
  // The selection marker.
  engine::Ref<engine::SceneObject> imageSelected;
  engine::Vector3 vTarget;
  bool isMoving = false;

  // One item per catalog avatar, then the marker task.
  void ShowAvatars();
  // Removes every item (the marker is moved out first so it is not destroyed with one).
  void CleanAvatars();
  void RefreshAvatars();
  // A tapped item: chooses an owned avatar; for a locked one asks "Buy this avatar for 1,000?"
  // when the coins reach its price, else shows the refusal. Throws when the item's name is not
  // an avatar id.
  void SelectAvatar(engine::SceneObject* id);
  // The question's Buy: pays for the avatar, wears it and rebuilds the grid.
  void BuyAvatar(int avatarId);

  // The UI position of an object, and placing an object's centre at one.
  static engine::Vector3 UiPosition(const engine::SceneObject& object);
  static void SetUiPosition(engine::SceneObject& object, engine::Vector3 position);

 protected:
  // Each time the panel is shown the grid is built afresh.
  void OnEnabled() override;
  // Glides the marker while it moves.
  void OnFrame() override;

 private:
  engine::Task SelectAvatarObject();
  engine::SceneObject* container() const;
  engine::SceneObject* FindItem(int avatarId) const;
  void BuildItem(const UserAvatar& avatar);
  void MoveMarkerOut();
};

}  // namespace game
